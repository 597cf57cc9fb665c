// The page's server (support/serve.mjs, run as scripts/web runs it): any
// page a person visits can send requests to it, so a malformed one gets its
// 400 and the server goes on, nothing outside its folder is served, and it
// answers on 127.0.0.1 alone. No browser: node's own client sends the
// requests, as written.

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

const serveCommand = fileURLToPath(new URL('./support/serve.mjs', import.meta.url));

const page = '<!doctype html>\n<html>\n<head>\n<title>served</title>\n</head>\n</html>\n';
const secret = 'outside the served folder\n';

let scratch;
let server; // the server's process
let url;
let port;
before(async () => {
  // scratch/site is served; scratch/secret.txt and scratch/site-other/ are
  // beside it (the second shares the folder's name as its beginning).
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-serve-'));
  fs.mkdirSync(path.join(scratch, 'site'));
  fs.mkdirSync(path.join(scratch, 'site-other'));
  fs.writeFileSync(path.join(scratch, 'site', 'index.html'), page);
  fs.writeFileSync(path.join(scratch, 'secret.txt'), secret);
  fs.writeFileSync(path.join(scratch, 'site-other', 'secret.txt'), secret);
  server = spawn(process.execPath, [serveCommand, path.join(scratch, 'site'), '--port', '0'],
                 {stdio: ['ignore', 'pipe', 'inherit']});
  let said = '';
  server.stdout.setEncoding('utf8');
  for await (const chunk of server.stdout) {
    said += chunk;
    if (said.includes('\n')) break;
  }
  url = /http:\/\/\S+/.exec(said)[0];
  port = Number(new URL(url).port);
});
after(async () => {
  if (server.exitCode === null) {
    server.kill();
    await once(server, 'exit');
  }
  fs.rmSync(scratch, {recursive: true, force: true});
});

// The request's path goes out as written, not made tidy by a URL parser.
function get(requestPath, {host = '127.0.0.1', headers = {}} = {}) {
  return new Promise((resolve, reject) => {
    const request = http.get({host, port, path: requestPath, headers, agent: false}, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({status: response.statusCode, body}));
    });
    request.on('error', reject);
  });
}

test('a malformed request gets 400, and the server goes on', async () => {
  for (const requestPath of ['/%E0%A4%A', '/%00', '/index.html%00.png', '/%C0', '//']) {
    assert.equal((await get(requestPath)).status, 400, requestPath);
    assert.deepEqual(await get('/'), {status: 200, body: page}, 'after ' + requestPath);
  }
});

test('nothing outside the served folder is served', async () => {
  const paths = ['/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E/%2E%2E/secret.txt',
                 '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt', '/..%2f..%2fsecret.txt',
                 '/..%5csecret.txt', '/..%2fsite-other%2fsecret.txt', '/../site-other/secret.txt'];
  for (const requestPath of paths) {
    const {status, body} = await get(requestPath);
    assert.ok(status === 403 || status === 404, `${requestPath}: ${status}`);
    assert.notEqual(body, secret, requestPath);
  }
  assert.equal((await get('/site/../index.html')).status, 200);
});

test('a request line of a long key script is taken', async () => {
  const keys = '?keys=' + encodeURIComponent('{F8}C15.92{Enter}P'.repeat(2000)); // 70 000 characters
  assert.deepEqual(await get('/' + keys), {status: 200, body: page});
});

test('the server answers on 127.0.0.1 and on no other address of the machine', async () => {
  assert.match(url, /^http:\/\/127\.0\.0\.1:[0-9]+\/$/);
  const others = Object.values(os.networkInterfaces()).flat()
                     .filter((a) => a.address !== '127.0.0.1' && !a.scopeid)
                     .map((a) => a.address);
  if (process.platform === 'linux') others.push('127.0.0.2'); // loopback too, but not bound
  for (const host of others) {
    const outcome = await new Promise((resolve) => {
      const socket = net.connect({host, port});
      socket.once('connect', () => {
        socket.destroy();
        resolve('connected');
      });
      socket.once('error', (error) => resolve(error.code));
    });
    assert.notEqual(outcome, 'connected', host);
  }
});
