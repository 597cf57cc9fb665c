// A static web server for the page's folder, on 127.0.0.1 only: what
// scripts/web serves the page with, and what the tests and the benchmark
// page load it from (they serve it for testing). Run as a command:
// node serve.mjs FOLDER [--port N] [--testing].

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

// The longest request line and headers taken: the longest address Chromium
// sends (2 MiB), a long ?keys= script of a test say; Node's own limit of
// 16 KiB would cut one of some 16 000 characters.
const requestHeadLimit = 4 << 20;

// The marker a testing server puts into the page's head: with it the page
// takes a key script from its address (?keys=). A page served otherwise
// never does, so no link can type into a visitor's page.
const testingMarker = '<meta name="velmora-key-scripts" content="testing">';

// The file of root that a request's address names: {file}, or {status} for
// an address that names none (400: malformed, a NUL in it; 403: outside
// root, by "..", its escapes or an escaped "/").
function requestedFile(root, address) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(address, 'http://127.0.0.1').pathname);
  } catch (error) {
    return {status: 400}; // an escape that is no UTF-8, or no path at all
  }
  if (pathname.includes('\0')) return {status: 400};
  const file = path.join(root, pathname);
  if (file !== root && !file.startsWith(root + path.sep)) return {status: 403};
  return {file};
}

function refuse(response, status) {
  response.writeHead(status, {'Content-Type': 'text/plain'}).end(http.STATUS_CODES[status] + '\n');
}

// Serves folder at http://127.0.0.1:port/ (port 0: any free one); testing:
// the page's index.html carries the testing marker. A request it cannot
// answer gets its status, and the server goes on. Resolves to {url, close()}.
export function serveFolder(folder, port = 0, {testing = false} = {}) {
  const root = path.resolve(folder);
  const server = http.createServer({maxHeaderSize: requestHeadLimit}, (request, response) => {
    const asked = requestedFile(root, request.url);
    if (!asked.file) {
      refuse(response, asked.status);
      return;
    }
    let file = asked.file;
    if (fs.statSync(file, {throwIfNoEntry: false})?.isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      if (testing && file === path.join(root, 'index.html'))
        bytes = Buffer.from(bytes.toString('utf8').replace('<head>', '<head>\n' + testingMarker));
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
  const folder = args.find((arg, i) => !arg.startsWith('--') && (portAt < 0 || i !== portAt + 1));
  if (!folder || !Number.isInteger(port) || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.mjs FOLDER [--port N] [--testing]   (FOLDER holds index.html)');
    process.exit(2);
  }
  serveFolder(folder, port, {testing: args.includes('--testing')}).then(
      ({url}) => console.log(`VELMORA is served at ${url}  (ctrl-C stops the server)`),
      (error) => {
        console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
      });
}
