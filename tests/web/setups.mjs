// Days that the web tests run both in the page and with powermix-cli.
export const Setups = [
    { name: 'August day 0, coal, gas, nuclear and storage', month: 'aug', day: 0,
        units: { Coal: 5, Gas: 4, Nuclear: 4, Reserve: 4 } },
    { name: 'January day 16, 20 GW with wind, lists reordered', month: 'jan', day: 16,
        units: { Coal: 10, Gas: 10, Nuclear: 4, Wind: 10, Reserve: 2 },
        up: [6, 1, 0, 5], down: [5, 6, 1, 0] },
    { name: 'August day 123, sun and wind, gas by hand at 1.5 GW', month: 'aug', day: 123,
        units: { Gas: 6, Wind: 8, Solar: 10, Hydro: 3, Reserve: 3 }, manual: ['Gas'], gas: '1.5' },
];
