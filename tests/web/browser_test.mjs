// Plays the browser build in headless Chromium on a phone-shaped, touch screen: the page loads on
// the splash and the menu, taps with a finger go through the menu to the first level, a held
// touch on GO (with a second finger leaning) rides the bike (it moves along the track and the
// race timer changes), and after a reload the progress saved in the browser's storage is still there. Fails
// on any error in the browser console. Usage: node browser_test.mjs BUILD_DIR SCREENSHOT.png
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execSync } from "node:child_process";
import path from "node:path";

const [buildDir, screenshot] = process.argv.slice(2);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

const server = createServer(async (req, res) => {
  const name = path.basename(new URL(req.url, "http://x").pathname);
  try {
    const body = await readFile(path.join(buildDir, name));
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/brio-trials.html`;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exitCode = 1;
}

const browser = await chromium.launch({
  executablePath: execSync("command -v chromium").toString().trim(),
  args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const context = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
const page = await context.newPage();
const errors = [];
page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
page.on("pageerror", (e) => errors.push(String(e)));

async function start() {
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.brioReady === true, null, { timeout: 120000 });
  return Date.now() - t0;
}
const stored = (key) => page.evaluate((k) => Module.ccall("brio_stored_int", "number", ["string"], [k]), key);
const sceneIs = (name) => page.waitForFunction((n) => Module.ccall("brio_active_scene", "string", [], []) === n, name,
                                               { timeout: 60000 });
// Waits on the game, never on the clock: `n` of the page's animation frames.
const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);
// Waits until a button shows and stays put for five frames: the panels have finished sliding.
const settled = (button) => page.waitForFunction((b) => {
  const p = [Module.ccall("brio_button_x", "number", ["string"], [b]), Module.ccall("brio_button_y", "number", ["string"], [b])];
  const seen = (window.brioSettled = window.brioSettled || {});
  const last = seen[b];
  seen[b] = { p, still: last && last.p[0] === p[0] && last.p[1] === p[1] ? last.still + 1 : 0 };
  return p[0] >= 0 && seen[b].still >= 5;
}, button, { polling: "raf", timeout: 60000 });
const bikeX = () => page.evaluate(() => Module.ccall("brio_bike_x", "number", [], []));
// Taps a button with a finger where it shows on the page, once its panel has settled.
async function tap(cdp, button) {
  await settled(button);
  const at = await page.evaluate((b) => [Module.ccall("brio_button_x", "number", ["string"], [b]),
                                         Module.ccall("brio_button_y", "number", ["string"], [b])], button);
  const point = { x: at[0], y: at[1], id: 7 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await frames(3);  // a press the game sees for a few frames, as a finger's is
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
const timerArea = () => page.screenshot({ clip: { x: 844 / 2 - 60, y: 0, width: 120, height: 50 } });

try {
  const firstStart = await start();
  console.log(`page load to first frame: ${firstStart} ms`);
  const cdp = await context.newCDPSession(page);
  const t0 = Date.now();
  await sceneIs("MainMenu");
  console.log(`splash to menu: ${Date.now() - t0} ms`);
  // Play, the first bike, the airport, its first level, touch control; then the level loads.
  for (const button of ["Play", "Select", "Airport", "AirportLevel_1", "TouchMode"]) await tap(cdp, button);
  await sceneIs("AirportLevel_1");
  // The level has started once its start is stored and its riding controls have settled.
  await page.waitForFunction(() => Module.ccall("brio_stored_int", "number", ["string"], ["AlreadyShownCount"]) >= 1,
                             null, { timeout: 60000 }).catch(() => {});
  const starts = await stored("AlreadyShownCount");
  if (!(starts >= 1)) fail(`the level start was not stored (AlreadyShownCount ${starts})`);
  await settled("Accelerate");

  // Hold GO (the bottom right control) with one finger and then lean forward with another, as a
  // player does.
  const go = { x: 844 - 55, y: 390 - 55, id: 1 };
  const lean = { x: 142, y: 390 - 55, id: 2 };
  const xBefore = await bikeX();
  const timerBefore = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go] });
  await frames(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go, lean] });
  // Figures for the notes, not checks: frame time while riding and the tab's memory.
  const figures = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < 121) requestAnimationFrame(step);
      else resolve({ frameMs: (times[120] - times[0]) / 120, wasmMB: Module.HEAP8.length / 1048576,
                     jsMB: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : 0 });
    };
    requestAnimationFrame(step);
  }));
  console.log(`riding: ${figures.frameMs.toFixed(1)} ms a frame; memory: wasm ${figures.wasmMB.toFixed(0)} MB, JS heap ${figures.jsMB.toFixed(1)} MB`);
  const xRiding = await bikeX();
  const timerRiding = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  if (!(xRiding - xBefore > 1)) fail(`the bike did not ride while GO was held (x ${xBefore} to ${xRiding})`);
  if (Buffer.compare(timerBefore, timerRiding) === 0) fail("the race timer did not run");
  if (screenshot) await page.screenshot({ path: screenshot });

  // The page writes the storage back every second and when hidden; after two more completed
  // writes (the second begun after the ride) the progress survives a reload.
  const saves = await page.evaluate(() => Module.brioSaves || 0);
  await page.waitForFunction((n) => (Module.brioSaves || 0) >= n + 2, saves, { timeout: 60000 });
  const secondStart = await start();
  console.log(`reload to first frame: ${secondStart} ms`);
  await sceneIs("MainMenu");
  const after = await stored("AlreadyShownCount");
  if (after !== starts) fail(`progress was lost across the reload (starts ${starts}, then ${after})`);

  // A browser that refuses storage (private mode, quota full): the game still starts, and the
  // page says in one line that progress is not kept.
  const refusing = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
  await refusing.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused", "SecurityError"); } });
  });
  const privatePage = await refusing.newPage();
  await privatePage.goto(url);
  await privatePage.waitForFunction(() => window.brioReady === true, null, { timeout: 120000 });
  const said = await privatePage.textContent("#notice");
  if (!/no saved progress/.test(said || "")) fail(`no notice for a refused storage (got "${said}")`);
  await refusing.close();
} catch (e) {
  fail(String(e));
} finally {
  for (const e of errors) fail(`console: ${e}`);
  await browser.close();
  server.close();
}
