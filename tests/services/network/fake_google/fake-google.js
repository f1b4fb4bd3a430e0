#!/usr/bin/env node
// The Google side of the desktop sign-in, for the tests only: it plays the player's browser and
// Google's token endpoint, so the game's real sign-in runs against the loopback servers.
//
//   node fake-google.js open URL      the browser: answers the authorization page at once by
//                                     calling its redirect_uri with a code and the same state
//   node fake-google.js serve PORT    the token endpoint on 127.0.0.1:PORT (POST /token), and
//                                     the revoke endpoint (POST /revoke, which takes any token)
//
// The account signed in is the one CORE_DEFENSE_FAKE_ACCOUNT names, as JSON
// {"sub": ..., "email": ..., "name": ...}; the game hands its environment to the browser, so each
// test run picks its own player. CORE_DEFENSE_FAKE_BROWSER=close plays a player who closes the page.
// The code carries the account and the proof key's challenge, so the endpoint keeps no state; the
// ID token it gives is unsigned (header {"alg":"none"}), which the sign-in emulator accepts.
'use strict';

const crypto = require('crypto');
const http = require('http');

function base64Url(buffer) {
  return Buffer.from(buffer).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  return Buffer.from(text.replace(/-/g, '+').replace(/_/g, '/'), 'base64').toString('utf8');
}

function unsignedIdToken(account, clientId) {
  const now = Math.floor(Date.now() / 1000);
  const claims = {
    iss: 'https://accounts.google.com', aud: clientId, azp: clientId, sub: account.sub,
    email: account.email, email_verified: true, name: account.name, iat: now, exp: now + 3600,
  };
  return base64Url(JSON.stringify({alg: 'none', typ: 'JWT'})) + '.' + base64Url(JSON.stringify(claims)) + '.';
}

function open(url) {
  const page = new URL(url);
  const redirect = page.searchParams.get('redirect_uri');
  const state = page.searchParams.get('state');
  if (!redirect || !state) {
    console.error('fake browser: the authorization URL has no redirect_uri or state');
    process.exit(2);
  }
  const back = new URL(redirect);
  back.searchParams.set('state', state);
  if (process.env.CORE_DEFENSE_FAKE_BROWSER === 'close') {
    back.searchParams.set('error', 'access_denied');
  } else {
    let account;
    try {
      account = JSON.parse(process.env.CORE_DEFENSE_FAKE_ACCOUNT || '');
    } catch (e) {
      console.error('fake browser: CORE_DEFENSE_FAKE_ACCOUNT is not JSON');
      process.exit(2);
    }
    const grant = {
      account, clientId: page.searchParams.get('client_id'), redirectUri: redirect,
      challenge: page.searchParams.get('code_challenge'), method: page.searchParams.get('code_challenge_method'),
    };
    back.searchParams.set('code', base64Url(JSON.stringify(grant)));
  }
  http.get(back, (reply) => {
    reply.resume();
    reply.on('end', () => process.exit(0));
  }).on('error', (e) => {
    console.error('fake browser: the redirect failed: ' + e.message);
    process.exit(1);
  });
}

function refuse(reply, why) {
  reply.writeHead(400, {'Content-Type': 'application/json'});
  reply.end(JSON.stringify({error: 'invalid_grant', error_description: why}));
}

function tokens(reply, account, clientId) {
  const refreshToken = 'fake-refresh.' + base64Url(JSON.stringify({account, clientId}));
  reply.writeHead(200, {'Content-Type': 'application/json'});
  reply.end(JSON.stringify({
    id_token: unsignedIdToken(account, clientId), access_token: 'fake-access.' + crypto.randomBytes(8).toString('hex'),
    refresh_token: refreshToken, expires_in: 3599, token_type: 'Bearer', scope: 'openid email profile',
  }));
}

function exchange(form, reply) {
  let grant;
  try {
    grant = JSON.parse(fromBase64Url(form.get('code') || ''));
  } catch (e) {
    return refuse(reply, 'unreadable code');
  }
  if (grant.clientId !== form.get('client_id')) return refuse(reply, 'another client');
  if (grant.redirectUri !== form.get('redirect_uri')) return refuse(reply, 'another redirect_uri');
  const verifier = form.get('code_verifier') || '';
  const challenge = base64Url(crypto.createHash('sha256').update(verifier).digest());
  if (grant.method !== 'S256' || challenge !== grant.challenge) return refuse(reply, 'the proof key does not match');
  tokens(reply, grant.account, grant.clientId);
}

function renew(form, reply) {
  const token = form.get('refresh_token') || '';
  if (!token.startsWith('fake-refresh.')) return refuse(reply, 'unknown refresh token');
  let kept;
  try {
    kept = JSON.parse(fromBase64Url(token.slice('fake-refresh.'.length)));
  } catch (e) {
    return refuse(reply, 'unreadable refresh token');
  }
  if (kept.clientId !== form.get('client_id')) return refuse(reply, 'another client');
  tokens(reply, kept.account, kept.clientId);
}

function serve(port) {
  http.createServer((request, reply) => {
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      const path = new URL(request.url, 'http://x').pathname;
      const form = new URLSearchParams(body);
      if (request.method === 'POST' && path === '/revoke') {
        reply.writeHead(form.get('token') ? 200 : 400);
        return reply.end();
      }
      if (request.method !== 'POST' || path !== '/token') {
        reply.writeHead(404);
        return reply.end();
      }
      const grant = form.get('grant_type');
      if (grant === 'authorization_code') return exchange(form, reply);
      if (grant === 'refresh_token') return renew(form, reply);
      refuse(reply, 'unsupported grant_type');
    });
  }).listen(port, '127.0.0.1');
}

const [mode, argument] = process.argv.slice(2);
if (mode === 'open') open(argument);
else if (mode === 'serve') serve(Number(argument));
else {
  console.error('usage: fake-google.js open URL | serve PORT');
  process.exit(2);
}
