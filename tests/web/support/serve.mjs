// A static web server for the page's folder, on 127.0.0.1 only: what
// scripts/web serves the page with, and what the tests and the benchmark
// page load it from. Run as a command: node serve.mjs FOLDER [--port N].

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css',
};

// Serves folder at http://127.0.0.1:port/ (port 0: any free one). Resolves
// to {url, close()}.
export function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8000;
  const folder = args.find((arg, i) => !arg.startsWith('--') && i !== portAt + 1);
  if (!folder || !Number.isInteger(port) || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.mjs FOLDER [--port N]   (FOLDER holds index.html)');
    process.exit(2);
  }
  serveFolder(folder, port).then(
      ({url}) => console.log(`VELMORA is served at ${url}  (ctrl-C stops the server)`),
      (error) => {
        console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
      });
}
