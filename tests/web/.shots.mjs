// Screenshots of the page's states for looking at (not a test).
import { launch, serve, runDay } from './support.mjs';
const out = process.argv[2];
const only = process.argv[3];
const views = {
    phone: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
    tablet: { width: 1024, height: 768, hasTouch: true, isMobile: true },
    desktop: { width: 1280, height: 800 },
};
const server = await serve();
const chrome = await launch();
for (const [name, viewport] of Object.entries(views)) {
    for (const language of [0, 1]) {
        const tag = `${name}-${language ? 'en' : 'hu'}`;
        const page = await chrome.browser.newPage();
        page.on('pageerror', (e) => console.log(tag, 'ERROR', e.message));
        await page.setViewport(viewport);
        await page.goto(server.url);
        const shot = (what) => page.screenshot({ path: `${out}/${tag}-${what}.png` });
        if (!only || only === 'start') await shot('1-language');
        await page.select('#ComboBox1', String(language));
        await page.click('#LanguageOK');
        await page.waitForSelector('#Password');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        await runDay(page, { Coal: 5, Gas: 4, Nuclear: 4, Wind: 5, Reserve: 4 });
        await shot('2-window');
        await page.focus('#LowerPlot .graph');
        for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('Enter');
        await shot('3-explain');
        await page.keyboard.press('Escape');
        await page.$eval('#ExportCsv1', (n) => n.click());
        await page.waitForSelector('#ExportCsv:not([hidden])');
        await shot('4-csv');
        await page.keyboard.press('Escape');
        await page.$eval('#Season1', (n) => n.click());
        await page.waitForSelector('#SeasonDlg:not([hidden])');
        await page.$$eval('.season-bar:not(.empty)', (bars) => bars.at(-1).click());
        await shot('5-season');
        await page.keyboard.press('Escape');
        await page.$eval('#Vge1', (n) => n.click());
        await page.keyboard.press('Enter');
        await page.waitForSelector('#Ended');
        await shot('6-ended');
        await page.close();
    }
}
await chrome.close();
server.close();
