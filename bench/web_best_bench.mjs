// The page's "Best mixes for this day" search in headless chromium with N workers, beside
// powermix-cli best --threads N on the same day: wall times, each side's median of a few runs.
// Run by hand after scripts/web_test.sh has built the page, the CLI and the test packages:
//   node bench/web_best_bench.mjs [N=2] [runs=3]
// The machine may be shared: compare the load average printed before and after.
import { execFileSync } from 'node:child_process';
import { loadavg } from 'node:os';

import { Cli, launch, openPage, serve } from '../tests/web/support.mjs';

const workers = Number(process.argv[2] ?? 2);
const runs = Number(process.argv[3] ?? 3);
const Day = 0;  // August row 0, the lists the window starts with
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const load = () => loadavg().map((l) => l.toFixed(2)).join(' ');

function cliSeconds() {
    const begin = process.hrtime.bigint();
    const out = execFileSync(Cli, ['best', '--day', String(Day), '--threads', String(workers), '--json'],
        { encoding: 'utf8', maxBuffer: 1 << 26 });
    const seconds = Number(process.hrtime.bigint() - begin) / 1e9;
    return { seconds, mixes: JSON.parse(out).mixes };
}

// One search from the menu to the table filled, timed in the page.
async function pageSeconds(page) {
    const result = await page.evaluate(() => new Promise((resolve) => {
        const begin = performance.now();
        const watch = new MutationObserver(() => {
            const dialog = document.getElementById('BestMixDlg');
            if (!dialog?.dataset.state) return;
            watch.disconnect();
            resolve({ seconds: (performance.now() - begin) / 1000, mixes: window.powermix.window.bestMix.view.mixes });
        });
        watch.observe(document.getElementById('stage'), { subtree: true, attributes: true, attributeFilter: ['data-state'] });
        document.getElementById('BestMixes1').click();
    }));
    await page.click('#BestMixClose');
    return result;
}

console.log(`load average before: ${load()}`);
const server = await serve();
const chrome = await launch();
try {
    const { page } = await openPage(chrome.browser, server.url, 1, '', { width: 1280, height: 800 });
    // As many workers as asked for, whatever the machine reports.
    await page.evaluate((n) => Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => n }), workers);
    const web = [];
    const cli = [];
    for (let r = 0; r < runs; ++r) {
        const w = await pageSeconds(page);
        const c = cliSeconds();
        if (w.mixes !== c.mixes) throw new Error(`the page counted ${w.mixes} mixes, the CLI ${c.mixes}`);
        web.push(w.seconds);
        cli.push(c.seconds);
        console.log(`run ${r + 1}: page ${w.seconds.toFixed(2)} s   CLI ${c.seconds.toFixed(2)} s   (${c.mixes} mixes)`);
    }
    const ratio = median(web) / median(cli);
    console.log(`median with ${workers} workers/threads: page ${median(web).toFixed(2)} s   CLI ${median(cli).toFixed(2)} s` +
        `   page / CLI ${ratio.toFixed(2)}`);
} finally {
    await chrome.close();
    server.close();
    console.log(`load average after: ${load()}`);
}
