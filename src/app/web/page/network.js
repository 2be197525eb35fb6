// "Online" as the page can know it: the browser's own signal, confirmed by a request to this
// page's own folder (a small file the site ships). The page asks no other origin for anything.

export class Network {
  constructor(probeFile = 'online.txt') {
    this.probeFile = probeFile;
  }

  online() {
    return navigator.onLine !== false;
  }

  // Resolves to an HTTP status, 0 when no answer came within `timeoutMs`.
  async probe(timeoutMs) {
    if (!this.online()) return 0;
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    try {
      const url = new URL(this.probeFile, document.baseURI);
      url.searchParams.set('t', String(Date.now()));
      const reply = await fetch(url, { cache: 'no-store', signal: controller.signal });
      return reply.status;
    } catch {
      return 0;
    } finally {
      clearTimeout(timer);
    }
  }
}
