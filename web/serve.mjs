// A small server for the site: only the files of one folder, only on 127.0.0.1, with the
// headers of cross-origin isolation that the threaded build needs (unless --plain).
//   node web/serve.mjs SITE_DIR [PORT] [--plain]
// Started with port 0 it takes a free one; the first line it prints is the address.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

export function serve(siteDir, port, isolated) {
  const root = resolve(siteDir);
  const server = createServer(async (request, response) => {
    const headers = { 'Cache-Control': 'no-cache' };
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      path = '';
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, headers).end();
      return;
    }
    if (!file.startsWith(root + sep) || !(extname(file) in types)) {
      response.writeHead(404, headers).end();
      return;
    }
    try {
      const body = await readFile(file);
      headers['Content-Type'] = types[extname(file)];
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, headers).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [siteDir, port = '8000', ...rest] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT] [--plain]');
    process.exit(2);
  }
  const isolated = !rest.includes('--plain');
  const server = await serve(siteDir, Number(port), isolated);
  console.log(`http://127.0.0.1:${server.address().port}/` +
              (isolated ? ' (cross-origin isolated)' : ' (without isolation)'));
}
