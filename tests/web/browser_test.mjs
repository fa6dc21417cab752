// Plays the browser build in headless Chromium on a phone-shaped, touch screen: the page loads on
// the splash and the menu, taps with a finger go through the menu to the first level, a held
// touch on GO (with a second finger leaning) rides the bike (the picture and the race timer
// change), and after a reload the progress saved in the browser's storage is still there. Fails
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
const sceneIs = (name, on = page) => on.waitForFunction((n) => Module.ccall("brio_active_scene", "string", [], []) === n,
                                                        name, { timeout: 60000 });
// Taps a button with a finger where it shows on the page, then lets the panels slide.
async function tap(cdp, button, on = page) {
  const at = await on.evaluate((b) => [Module.ccall("brio_button_x", "number", ["string"], [b]),
                                       Module.ccall("brio_button_y", "number", ["string"], [b])], button);
  if (at[0] < 0) throw new Error(`no button "${button}" on screen`);
  const point = { x: at[0], y: at[1], id: 7 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await on.waitForTimeout(150);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await on.waitForTimeout(1500);
}
const timerArea = () => page.screenshot({ clip: { x: 844 / 2 - 60, y: 0, width: 120, height: 50 } });

try {
  const firstStart = await start();
  console.log(`page load to first frame: ${firstStart} ms`);
  const cdp = await context.newCDPSession(page);
  const t0 = Date.now();
  await sceneIs("MainMenu");
  console.log(`splash to menu: ${Date.now() - t0} ms`);
  await page.waitForTimeout(1000);
  // Play, the first bike, the airport, its first level, touch control; then the level loads.
  for (const button of ["Play", "Select", "Airport", "AirportLevel_1", "TouchMode"]) await tap(cdp, button);
  await sceneIs("AirportLevel_1");
  await page.waitForTimeout(2500);
  const starts = await stored("AlreadyShownCount");
  if (!(starts >= 1)) fail(`the level start was not stored (AlreadyShownCount ${starts})`);

  // Hold GO (the bottom right control) with one finger and then lean forward with another, as a
  // player does.
  const go = { x: 844 - 55, y: 390 - 55, id: 1 };
  const lean = { x: 142, y: 390 - 55, id: 2 };
  const before = await page.screenshot();
  const timerBefore = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go] });
  await page.waitForTimeout(1000);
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
  const riding = await page.screenshot();
  const timerRiding = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  if (Buffer.compare(before, riding) === 0) fail("the picture did not change while GO was held");
  if (Buffer.compare(timerBefore, timerRiding) === 0) fail("the race timer did not run");
  if (screenshot) await page.screenshot({ path: screenshot });

  // The page writes the storage back every second and when hidden; then the progress survives a reload.
  await page.waitForTimeout(1500);
  const secondStart = await start();
  console.log(`reload to first frame: ${secondStart} ms`);
  await sceneIs("MainMenu");
  const after = await stored("AlreadyShownCount");
  if (after !== starts) fail(`progress was lost across the reload (starts ${starts}, then ${after})`);

  // "Quit" leaves the page saying plainly that the game has ended, with a way back in.
  await page.waitForTimeout(1000);
  for (const button of ["Exit", "Yes"]) await tap(cdp, button);
  const ended = await page.evaluate(() => window.brioEnded === true &&
                                          getComputedStyle(document.getElementById("ended")).display !== "none");
  if (!ended) fail("after Quit the page does not show that the game has ended");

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
  // The notice lets every tap through to the game under it: the level starts as before.
  const privateCdp = await refusing.newCDPSession(privatePage);
  await sceneIs("MainMenu", privatePage);
  await privatePage.waitForTimeout(1000);
  for (const button of ["Play", "Select", "Airport", "AirportLevel_1", "TouchMode"]) await tap(privateCdp, button, privatePage);
  await sceneIs("AirportLevel_1", privatePage);
  await refusing.close();
} catch (e) {
  fail(String(e));
} finally {
  for (const e of errors) fail(`console: ${e}`);
  await browser.close();
  server.close();
}
