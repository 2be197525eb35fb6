// Runs a test program built for wasm32-wasi under node's WASI: PROGRAM DATA_DIR [ARGS...].
// The program sees the data folder (at its own path, read as the game reads it) and a scratch
// folder of its own as its temporary folder, and nothing else of the machine.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { WASI } from 'node:wasi';

const [program, dataDir, ...args] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'capsort-wasi-'));
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: { CAPSORT_DATA: dataDir, TMPDIR: '/tmp' },
  preopens: { [dataDir]: dataDir, '/tmp': scratch },
  returnOnExit: true,
});
let code = 1;
try {
  const module = await WebAssembly.compile(readFileSync(program));
  const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
  code = wasi.start(instance);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
process.exitCode = code;
