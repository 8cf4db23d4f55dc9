// The WebAssembly module under Node: the same day as powermix-cli to the last bit, the same
// saved bytes, and saved files loaded back by the same rules.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { before, describe, test } from 'node:test';

import { Cli, cliDay, DefaultList, firstDifference, Kinds, loadModule } from './support.mjs';
import { Setups } from './setups.mjs';

let powermix;
before(async () => {
    powermix = await loadModule();
});

/** Sets up and runs the day through the session as the page's controls do. */
function webDay(setup) {
    const session = new powermix.Session(1, 1);
    for (const [kind, n] of Object.entries(setup.units)) {
        assert.equal(session.setUnits(Kinds.indexOf(kind), String(n)), 'applied', kind);
    }
    if (setup.gas !== undefined) session.typeOutput(1, setup.gas);
    for (const kind of setup.manual ?? []) session.setAutoControl(Kinds.indexOf(kind), false);
    session.chooseDay(setup.day);
    const up = setup.up ?? DefaultList;
    const down = setup.down ?? DefaultList;
    session.start(up, down, setup.month === 'jan' ? 0 : 1, false);
    let outcome;
    let hours = 0;
    do {
        outcome = session.tick(false);
        hours += 1;
    } while (outcome === 0);
    assert.equal(hours, 24);
    return { session, up, down };
}

const AllRows = [[1, 1, 1, 1, 1, 1, 1], [1, 1, 1]];

describe('a day in the module equals powermix-cli', () => {
    for (const setup of Setups) {
        test(setup.name, () => {
            const cli = cliDay(setup);
            const { session, up, down } = webDay(setup);
            const day = JSON.parse(session.dayJson());
            assert.equal(firstDifference(day, cli.day), null);
            assert.ok(day.RunTotals[7] > 0, 'the day produced energy');
            const nrg = session.resultsFile(up, down, ...AllRows);
            assert.deepEqual(Buffer.from(nrg), cli.nrg, 'results file bytes');
            const jury = session.juryFile(up, down, ...AllRows);
            assert.equal(Buffer.from(jury).toString('utf8'), cli.jury.toString('utf8'), 'jury file text');
        });
    }
});

test('a random working day from the same seed is the CLI\'s', () => {
    for (const seed of [1, 7, 42]) {
        const session = new powermix.Session(1, seed);
        session.start(DefaultList, DefaultList, 1, true);
        const cli = JSON.parse(execFileSync(Cli, ['run', '--random', '--seed', String(seed), '--json', '--hours', '1'],
            { encoding: 'utf8' }));
        assert.equal(JSON.parse(session.dayJson()).DayIndex, cli.DayIndex, `seed ${seed}`);
    }
});

describe('loading saved files', () => {
    test('a results file and a jury file give back the saved day', () => {
        const setup = Setups[1];
        const cli = cliDay(setup);
        for (const [name, bytes] of [['1234.nrg', cli.nrg], ['jury.ini', cli.jury]]) {
            const session = new powermix.Session(0, 1);
            const result = JSON.parse(session.load(name, new Uint8Array(bytes)));
            assert.equal(result.ok, true, name);
            assert.deepEqual(result.up.filter((k) => k >= 0), setup.up);
            assert.deepEqual(result.down.filter((k) => k >= 0), setup.down);
            const day = JSON.parse(session.dayJson());
            assert.equal(day.SimMinute, 1440);
            assert.deepEqual(day.plants.map((p) => p.NoOfUnits), cli.day.plants.map((p) => p.NoOfUnits), name);
            if (name.endsWith('.nrg')) {
                // The results file holds every total and hourly value as it was.
                assert.equal(firstDifference(day.RunTotals.slice(0, 13), cli.day.RunTotals.slice(0, 13)), null);
                assert.equal(firstDifference(day.HourlyPlantOutput, cli.day.HourlyPlantOutput), null);
            }
            const stats = JSON.parse(session.statView());
            assert.match(stats.Edit1, /^ *\d+\.\d\d$/);
        }
    });

    const refused = [
        ['a results file of the wrong size', 'day.nrg', new Uint8Array(100), /3744/],
        ['a results file naming plant 9', 'day.nrg', (() => {
            const bytes = new Uint8Array(3744);
            new DataView(bytes.buffer).setFloat64(8, 9, true);
            return bytes;
        })(), /9/],
        ['a jury file with letters for a number', 'x.ini', new TextEncoder().encode('[Coal]\nNoOfUnits=abc\n'), /abc/],
    ];
    for (const [what, name, bytes, message] of refused) {
        test(`${what} is refused with a message and changes nothing`, () => {
            const session = new powermix.Session(1, 1);
            session.setUnits(0, '5');
            const before = session.dayJson();
            const result = JSON.parse(session.load(name, bytes));
            assert.equal(result.ok, false);
            assert.match(result.message.text, message);
            assert.equal(session.dayJson(), before);
        });
    }
});

describe('the plant data dialog\'s check of units', () => {
    const cases = [
        ['11 coal units are more than the kind allows', [['Coal', '11']], 'refused'],
        ['20 GW exactly is accepted', [['Coal', '10'], ['Gas', '10'], ['Nuclear', '4'], ['Wind', '10'], ['Solar', '10']],
            'applied'],
        ['20.2 GW is refused', [['Coal', '10'], ['Gas', '10'], ['Nuclear', '4'], ['Wind', '10'], ['Solar', '11']],
            'refused'],
        ['letters are no number', [['Gas', 'x2']], 'invalid'],
        ['a negative number is no number', [['Gas', '-1']], 'invalid'],
        ['storage is not held against the limit', [['Coal', '10'], ['Gas', '10'], ['Nuclear', '4'], ['Wind', '10'],
            ['Solar', '10'], ['Reserve', '4']], 'applied'],
    ];
    for (const [what, steps, last] of cases) {
        test(what, () => {
            const session = new powermix.Session(0, 1);
            let result;
            for (const [kind, n] of steps) result = session.setUnits(Kinds.indexOf(kind), n);
            assert.equal(result, last);
            const kind = Kinds.indexOf(steps.at(-1)[0]);
            const plant = JSON.parse(session.dayJson()).plants[kind];
            if (last !== 'applied') assert.notEqual(String(plant.NoOfUnits), steps.at(-1)[1]);
        });
    }
});
