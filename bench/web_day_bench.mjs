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

// Five windows of 0.4 s, each side taken at its median: on a shared machine one window can
// fall on a burst of the others' work. CPU time beside the wall clock: the wall clock also
// counts the others.
const Windows = 5;
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const wall = [];
const cpuTime = [];
let days = 0;
for (let w = 0; w < Windows; ++w) {
    let n = 0;
    const cpuBegin = process.cpuUsage();
    const begin = process.hrtime.bigint();
    let elapsed = 0n;
    while (elapsed < 400_000_000n) {
        for (let i = 0; i < 50; ++i) day();
        n += 50;
        elapsed = process.hrtime.bigint() - begin;
    }
    const cpu = process.cpuUsage(cpuBegin);
    wall.push(Number(elapsed) / 1000 / n);
    cpuTime.push((cpu.user + cpu.system) / n);
    days += n;
}
const webUs = median(wall);
const webCpuUs = median(cpuTime);
console.log(`web whole day (Node, wasm)   ${webUs.toFixed(1)} us   CPU ${webCpuUs.toFixed(1)} us   (${days} days)`);

if (native && existsSync(native)) {
    // The page explains every hour it runs, as the desktop program does: the like-for-like pair
    // is the native day with explaining; the native day without it is shown beside.
    const out = execFileSync(native, ['--benchmark_filter=^BM_WholeDay(Explained)?$',
        '--benchmark_format=json', '--benchmark_min_time=0.4', `--benchmark_repetitions=${Windows}`,
        '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' });
    const runs = JSON.parse(out).benchmarks;
    for (const [name, label] of [['BM_WholeDayExplained', 'explaining, like for like'],
                                 ['BM_WholeDay', 'native without explaining']]) {
        const run = runs.find((b) => b.name === `${name}_median`);
        const unit = run.time_unit === 'ns' ? 1e-3 : run.time_unit === 'ms' ? 1e3 : 1;
        const nativeUs = run.real_time * unit;
        const nativeCpuUs = run.cpu_time * unit;
        console.log(`native ${name.padEnd(22)} ${nativeUs.toFixed(1)} us   CPU ${nativeCpuUs.toFixed(1)} us`);
        console.log(`  web / native              ${(webUs / nativeUs).toFixed(2)}   CPU ${(webCpuUs / nativeCpuUs).toFixed(2)}   (${label})`);
    }
}
