#!/usr/bin/env node
// Serves the built page (build/web/site by default) on 127.0.0.1 only, and prints its address.
//
//   scripts/serve-web.mjs [FOLDER] [--port N]     (port 0, the default, takes a free one)
//
// A plain static server: GET and HEAD of files inside the folder, nothing else. The page's
// tests start the same server in-process through serve().
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png',
  '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Resolves to { server, url, requests } once listening; `requests` lists every path asked for.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = fs.realpathSync(folder);
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    fs.realpath(file, (err, real) => {
      // Only files inside the folder, whatever the path or a link says.
      if (err || (real !== root && !real.startsWith(root + path.sep))) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      fs.stat(real, (err2, st) => {
        if (err2 || !st.isFile()) {
          res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
          return;
        }
        res.writeHead(200, {
          'Content-Type': TYPES[path.extname(real)] ?? 'application/octet-stream',
          'Content-Length': st.size,
          'Cache-Control': 'no-cache',
          'X-Content-Type-Options': 'nosniff',
        });
        if (req.method === 'HEAD') res.end();
        else fs.createReadStream(real).pipe(res);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const a = server.address();
      resolve({ server, url: `http://${host}:${a.port}/`, requests });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  const args = process.argv.slice(2);
  let port = 0;
  let folder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build', 'web', 'site');
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else folder = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve-web: --port takes a number from 0 to 65535');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve-web: ${folder} has no index.html (build it with \`make web\`)`);
    process.exit(2);
  }
  const { url } = await serve(folder, port).catch((e) => {
    console.error(`serve-web: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(2);
  });
  console.log(`capsort: playing at ${url}  (Ctrl+C stops)`);
  process.on('SIGINT', () => process.exit(0));
  process.on('SIGTERM', () => process.exit(0));
}
