#!/usr/bin/env node
// Release signing for the self-update: a key pair, and detached signatures in the minisign
// format the program checks (src/host/minisign.h). Node's own modules only.
//
//   node tools/update/sign.js keygen <dir>
//   node tools/update/sign.js sign <secret-key-file> <file> [--trusted-comment TEXT] [--legacy]
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const CHUNK_BYTES = 1024 * 1024;

function fail(message) {
    process.stderr.write(`sign.js: ${message}\n`);
    process.exit(1);
}

function usage() {
    process.stderr.write(
        'usage: node sign.js keygen <dir>\n' +
            '       node sign.js sign <secret-key-file> <file> [--trusted-comment TEXT] [--legacy]\n');
    process.exit(2);
}

// minisign shows a key id as a little-endian number in hexadecimal.
function keyIdText(keyId) {
    return Buffer.from(keyId).reverse().toString('hex').toUpperCase();
}

function keygen(dir) {
    fs.mkdirSync(dir, { recursive: true });
    const { publicKey, privateKey } = crypto.generateKeyPairSync('ed25519');
    const keyId = crypto.randomBytes(8);
    const rawPublicKey = Buffer.from(publicKey.export({ format: 'jwk' }).x, 'base64url');
    const publicFile =
        `untrusted comment: release public key ${keyIdText(keyId)}\n` +
        Buffer.concat([Buffer.from('Ed'), keyId, rawPublicKey]).toString('base64') + '\n';
    const secretFile = JSON.stringify(
        {
            keyId: keyId.toString('hex'),
            privateKey: privateKey.export({ format: 'pem', type: 'pkcs8' }),
        },
        null,
        2) + '\n';

    const publicPath = path.join(dir, 'update.pub');
    const secretPath = path.join(dir, 'update.key');
    // An existing key is never overwritten: releases signed with it would become unverifiable.
    try {
        fs.writeFileSync(secretPath, secretFile, { flag: 'wx', mode: 0o600 });
        fs.writeFileSync(publicPath, publicFile, { flag: 'wx' });
    } catch (error) {
        fail(error.code === 'EEXIST' ? `${error.path} exists already` : error.message);
    }
    process.stdout.write(
        `Secret key: ${secretPath}\nPublic key: ${publicPath}\n` +
            'Public key setting:\n' + Buffer.from(publicFile).toString('base64') + '\n');
}

function readSecretKey(file) {
    let secret;
    try {
        secret = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (error) {
        fail(`cannot read the secret key ${file}: ${error.message}`);
    }
    const keyId = Buffer.from(String(secret.keyId || ''), 'hex');
    if (keyId.length !== 8)
        fail(`the secret key ${file} has no 8-byte keyId`);
    const privateKey = crypto.createPrivateKey(String(secret.privateKey || ''));
    if (privateKey.asymmetricKeyType !== 'ed25519')
        fail(`the secret key ${file} is not an Ed25519 key`);
    return { keyId, privateKey };
}

// BLAKE2b-512 of the file, read in chunks: installers can be large.
function fileHash(file) {
    const hash = crypto.createHash('blake2b512');
    const fd = fs.openSync(file, 'r');
    try {
        const chunk = Buffer.alloc(CHUNK_BYTES);
        let read;
        while ((read = fs.readSync(fd, chunk, 0, chunk.length, null)) > 0)
            hash.update(chunk.subarray(0, read));
    } finally {
        fs.closeSync(fd);
    }
    return hash.digest();
}

function sign(secretKeyFile, file, { trustedComment, legacy }) {
    const { keyId, privateKey } = readSecretKey(secretKeyFile);
    const comment =
        trustedComment ?? `timestamp:${Math.floor(Date.now() / 1000)}\tfile:${path.basename(file)}`;
    if (/[\r\n]/.test(comment))
        fail('the trusted comment must be one line');

    // "ED" signs the file's hash; the older "Ed" the file itself.
    const algorithm = legacy ? 'Ed' : 'ED';
    const signed = legacy ? fs.readFileSync(file) : fileHash(file);
    const signature = crypto.sign(null, signed, privateKey);
    const globalSignature = crypto.sign(
        null, Buffer.concat([signature, Buffer.from(comment, 'utf8')]), privateKey);
    const signatureFile =
        'untrusted comment: signature from the release key\n' +
        Buffer.concat([Buffer.from(algorithm), keyId, signature]).toString('base64') + '\n' +
        `trusted comment: ${comment}\n` + globalSignature.toString('base64') + '\n';

    const out = `${file}.sig`;
    fs.writeFileSync(out, Buffer.from(signatureFile, 'utf8').toString('base64'));
    process.stdout.write(`Signature: ${out}\n`);
}

function main(args) {
    const [command, ...rest] = args;
    if (command === 'keygen' && rest.length === 1)
        return keygen(rest[0]);
    if (command !== 'sign')
        usage();

    const positional = [];
    const options = { trustedComment: undefined, legacy: false };
    for (let i = 0; i < rest.length; ++i) {
        if (rest[i] === '--legacy')
            options.legacy = true;
        else if (rest[i] === '--trusted-comment' && i + 1 < rest.length)
            options.trustedComment = rest[++i];
        else if (rest[i].startsWith('--'))
            usage();
        else
            positional.push(rest[i]);
    }
    if (positional.length !== 2)
        usage();
    try {
        sign(positional[0], positional[1], options);
    } catch (error) {
        fail(error.message);
    }
}

main(process.argv.slice(2));
