// A whole day of the web page's module under Node, beside the native whole days of
// model_bench: the same plants, day and lists, through the same calls the page makes.
//   node bench/web_day_bench.mjs [build/web] [build/release/bench/model_bench]
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const webDir = resolve(process.argv[2] ?? 'build/web');
const native = process.argv[3];
const { default: create } = await import(pathToFileURL(join(webDir, 'powermix.js')).href);
const powermix = await create({ wasmBinary: readFileSync(join(webDir, 'powermix.wasm')) });

const session = new powermix.Session(1, 1);
[5, 4, 4, 10, 10, 3, 4].forEach((n, k) => session.setUnits(k, String(n)));
session.chooseDay(103);
const lists = [0, 1, 5, 6];

function day() {
    session.start(lists, lists, 1, false);
    while (session.tick(false) === 0);
}

for (let i = 0; i < 200; ++i) day();  // warm-up: the engine compiles the hot code
let days = 0;
// CPU time beside the wall clock: on a shared machine the wall clock also counts the others.
const cpuBegin = process.cpuUsage();
const begin = process.hrtime.bigint();
let elapsed = 0n;
while (elapsed < 2_000_000_000n) {
    for (let i = 0; i < 50; ++i) day();
    days += 50;
    elapsed = process.hrtime.bigint() - begin;
}
const cpu = process.cpuUsage(cpuBegin);
const webUs = Number(elapsed) / 1000 / days;
const webCpuUs = (cpu.user + cpu.system) / days;
console.log(`web whole day (Node, wasm)   ${webUs.toFixed(1)} us   CPU ${webCpuUs.toFixed(1)} us   (${days} days)`);

if (native && existsSync(native)) {
    // The page explains every hour it runs, as the desktop program does: the like-for-like pair
    // is the native day with explaining; the native day without it is shown beside.
    const out = execFileSync(native, ['--benchmark_filter=^BM_WholeDay(Explained)?$',
        '--benchmark_format=json', '--benchmark_min_time=2'], { encoding: 'utf8' });
    const runs = JSON.parse(out).benchmarks;
    for (const [name, label] of [['BM_WholeDayExplained', 'explaining, like for like'],
                                 ['BM_WholeDay', 'native without explaining']]) {
        const run = runs.find((b) => b.name === name);
        const unit = run.time_unit === 'ns' ? 1e-3 : run.time_unit === 'ms' ? 1e3 : 1;
        const nativeUs = run.real_time * unit;
        const nativeCpuUs = run.cpu_time * unit;
        console.log(`native ${name.padEnd(22)} ${nativeUs.toFixed(1)} us   CPU ${nativeCpuUs.toFixed(1)} us`);
        console.log(`  web / native              ${(webUs / nativeUs).toFixed(2)}   CPU ${(webCpuUs / nativeCpuUs).toFixed(2)}   (${label})`);
    }
}
