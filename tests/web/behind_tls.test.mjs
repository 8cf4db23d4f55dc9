// The competition behind TLS as the README sets it up: Debian's nginx runs the committed site
// packaging/nginx/powermix.conf (only its ports and certificate put in) in front of
// powermix-server --behind-tls; a contestant logs in and submits over https and the jury ranks it.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync, rmSync, watch, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { FixedDate, freePort, makeCompetition, openContestantPage, openJuryPage, rankingRow,
    startServer } from './competition.mjs';
import { launch, Root, runDay, tempDir, WebDir } from './support.mjs';

const Nginx = process.env.NGINX ?? '/usr/sbin/nginx';
const Site = join(Root, 'packaging/nginx/powermix.conf');

let dir;
let server;
let nginx;
let chrome;
let url;
let code;

// One change of the committed site, which must find its line exactly once.
function replaceOnce(text, pattern, replacement) {
    const found = text.match(new RegExp(pattern.source, 'g')) ?? [];
    assert.equal(found.length, 1, `${Site} has no single ${pattern}`);
    return text.replace(pattern, replacement);
}

// The committed site with this run's ports and certificate; everything else as it stands.
function adaptedSite(httpsPort, serverPort) {
    let site = readFileSync(Site, 'utf8');
    site = replaceOnce(site, /listen 443 ssl;/, `listen 127.0.0.1:${httpsPort} ssl;`);
    site = replaceOnce(site, /ssl_certificate\s+\S+;/, `ssl_certificate ${join(dir, 'site.pem')};`);
    site = replaceOnce(site, /ssl_certificate_key\s+\S+;/, `ssl_certificate_key ${join(dir, 'site.key')};`);
    return replaceOnce(site, /server 127\.0\.0\.1:8080;/, `server 127.0.0.1:${serverPort};`);
}

// nginx's own settings: everything it writes in the temporary folder, the site included.
function nginxConf() {
    const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
        .map((kind) => `    ${kind}_temp_path ${join(dir, kind)};`).join('\n');
    // As root its workers would run as nobody, who may not enter the temporary folder.
    return `${process.getuid() === 0 ? 'user root;\n' : ''}daemon off;
worker_processes 1;
pid ${join(dir, 'nginx.pid')};
error_log stderr;
events {}
http {
    access_log off;
${temp}
    include ${join(dir, 'powermix.conf')};
}
`;
}

// nginx started in the foreground; resolves once its pid file is written, which it does after
// opening its listening socket; rejects when it ends before.
function startNginx() {
    const pidFile = join(dir, 'nginx.pid');
    const child = spawn(Nginx, ['-p', dir, '-c', join(dir, 'nginx.conf'), '-e', 'stderr'],
        { stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    child.stderr.on('data', (chunk) => { said += chunk; });
    return new Promise((ok, fail) => {
        const watcher = watch(dir, () => {
            if (existsSync(pidFile)) {
                watcher.close();
                ok(child);
            }
        });
        const failed = (why) => {
            watcher.close();
            fail(new Error(`nginx ${why}: ${said}`));
        };
        child.on('error', (e) => failed(`did not start (${e.message})`));
        child.on('exit', (status) => failed(`ended with ${status}`));
    });
}

function ended(child) {
    if (!child?.pid || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
    return new Promise((ok) => {
        child.on('exit', ok);
        child.kill();
    });
}

before(async () => {
    dir = tempDir();
    const name = readFileSync(Site, 'utf8').match(/server_name\s+([^;\s]+);/)[1];
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
        '-keyout', join(dir, 'site.key'), '-out', join(dir, 'site.pem'), '-days', '1', '-subj', `/CN=${name}`,
        '-addext', `subjectAltName=DNS:${name}`], { stdio: 'ignore' });
    const competition = makeCompetition(dir);
    code = competition.code;
    const [httpsPort, serverPort] = [await freePort(), await freePort()];
    server = await startServer(['--database', competition.database, '--listen', `127.0.0.1:${serverPort}`,
        '--web', WebDir, '--lang', 'en', '--behind-tls', '--trusted-proxy', '127.0.0.1', '--public-name', name]);
    writeFileSync(join(dir, 'powermix.conf'), adaptedSite(httpsPort, serverPort));
    writeFileSync(join(dir, 'nginx.conf'), nginxConf());
    nginx = await startNginx();
    // The site's name leads to this machine, and the throw-away certificate is taken.
    chrome = await launch([`--host-resolver-rules=MAP ${name} 127.0.0.1`, '--ignore-certificate-errors']);
    url = `https://${name}:${httpsPort}/`;
});

after(async () => {
    await chrome?.close();
    await Promise.all([ended(nginx), ended(server)]);
    rmSync(dir, { recursive: true, force: true });
});

test('over https through nginx a contestant logs in and submits, and the jury ranks the day', async () => {
    const jury = await openJuryPage(chrome, url);
    const { page, context, errors } = await openContestantPage(chrome, url, code);
    // The contestant's cookie is sent only to the API.
    const cookies = await page.cookies(new URL('api/', url).href);
    assert.ok(cookies.some((c) => c.name === 'powermix_contestant'), 'the contestant has a session');
    assert.ok(cookies.every((c) => c.secure), 'the session cookie is marked Secure');

    const day = await runDay(page, { Coal: 5, Gas: 4, Nuclear: 4, Hydro: 2, Reserve: 4 }, 10);
    await page.click('#File1 > button');
    await page.waitForSelector('#File1.open');
    await page.click('#SubmitJury1');
    await page.waitForSelector('#VerdictDlg:not([hidden])');
    const shown = await page.$eval('#VerdictText', (v) => v.innerText);
    assert.match(shown, /^Submission 1 was received at /);
    assert.match(shown, /Verdict: replayed/);

    const row = await rankingRow(jury.page);
    assert.equal(row[0], '1');
    assert.equal(row[2], FixedDate);
    assert.equal(day.date, FixedDate);
    assert.equal(row[8], 'replayed');

    // A body over the site's 64 KiB is refused by nginx (its own page, not the server's words)
    // before it is sent on.
    const refused = await page.evaluate(async () => {
        const answer = await fetch('/api/submissions', { method: 'POST', body: 'x'.repeat(70 * 1024) });
        return [answer.status, await answer.text()];
    });
    assert.equal(refused[0], 413);
    assert.match(refused[1], /<title>413 Request Entity Too Large<\/title>/);
    assert.deepEqual(errors, []);
    await context.close();
    await jury.context.close();
});
