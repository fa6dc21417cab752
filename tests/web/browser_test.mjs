// Plays the browser build in headless Chromium on a phone-shaped, touch screen, served by
// tools/web/serve.py as a player gets it: compressed, with the bytes downloaded counted. The page
// loads on the splash and the menu, taps with a finger go through the menu to the first level,
// a held touch on GO (with a second finger leaning) rides the bike (it moves along the track and
// the race timer changes). Every interruption (blurred, hidden, frozen, turned upright) stops the ride in its
// pause menu with the audio suspended, and stops the menus; a lost WebGL context comes back with
// its picture. After a reload the progress saved in the browser's storage is still there, and
// with the network gone the page reloads from its offline copy and plays. Fails on any error in
// the browser console and on WebGL warnings. Prints the figures for the notes: bytes
// downloaded and frame times riding at device pixel ratios 1 and 3.
// Usage: node browser_test.mjs BUILD_DIR SCREENSHOT.png
import { chromium } from "playwright-core";
import { execSync, spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const [buildDir, screenshot] = process.argv.slice(2);
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const phone = { width: 844, height: 390 };
const downloadTarget = 2 * 1000 * 1000;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exitCode = 1;
}

const server = spawn("python3", [path.join(repo, "tools/web/serve.py"), buildDir, "--port", "0", "--bind", "127.0.0.1"],
                     { stdio: ["ignore", "pipe", "inherit"] });
const port = await new Promise((resolve, reject) => {
  server.stdout.on("data", (d) => {
    const m = /localhost:(\d+)/.exec(String(d));
    if (m) resolve(m[1]);
  });
  server.on("exit", (code) => reject(new Error(`serve.py ended (${code})`)));
});
const url = `http://127.0.0.1:${port}/brio-trials.html`;

const browser = await chromium.launch({
  executablePath: execSync("command -v chromium").toString().trim(),
  args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const errors = [];
const infoLines = [];
function watch(page) {
  page.on("console", (m) => {
    if (m.type() === "info") infoLines.push(m.text());
    if (m.type() === "warning" && m.text().startsWith("[info]")) errors.push(`an info line as a warning: ${m.text()}`);
    if (m.type() === "error" || /WebGL|GL_INVALID|INVALID_OPERATION/.test(m.text())) errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
}
const phoneContext = (ratio) => browser.newContext({ viewport: phone, isMobile: true, hasTouch: true, deviceScaleFactor: ratio });

// The game's own state, read through the hooks app/browser.cpp exports.
const frames = (page) => page.evaluate(() => Module.ccall("brio_frames", "number", [], []));
const gameTime = (page) => page.evaluate(() => Module.ccall("brio_game_time", "number", [], []));
const stored = (page, key) => page.evaluate((k) => Module.ccall("brio_stored_int", "number", ["string"], [k]), key);
const onScreen = (page, button) => page.evaluate((b) => Module.ccall("brio_button_x", "number", ["string"], [b]) >= 0, button);
const renderScale = (page) => page.evaluate(() => Module.ccall("brio_render_scale", "number", [], []));
const scaleText = (scale, ratio) => `${(100 * scale).toFixed(0)} % (${(scale * ratio).toFixed(2)} px per CSS px)`;
const sceneIs = (page, name) => page.waitForFunction((n) => Module.ccall("brio_active_scene", "string", [], []) === n, name,
                                                     { timeout: 60000 });
// Waits until the game has ticked `n` more frames.
async function framesPass(page, n) {
  const from = await frames(page);
  await page.waitForFunction(([f, k]) => Module.ccall("brio_frames", "number", [], []) >= f + k, [from, n], { timeout: 60000 });
}
// The page's own animation frames, whether or not the game ticks on them.
const animationFrames = (page, n) => page.evaluate((k) => new Promise((resolve) => {
  let left = k;
  const step = () => (--left > 0 ? requestAnimationFrame(step) : resolve());
  requestAnimationFrame(step);
}), n);
const waitAudio = (page, state) => page.waitForFunction((s) => AL.currentCtx.audioCtx.state === s, state, { timeout: 10000 });

async function start(page, query = "") {
  const t0 = Date.now();
  await page.goto(url + query);
  await page.waitForFunction(() => window.brioReady === true, null, { timeout: 120000 });
  return Date.now() - t0;
}
// Waits until a button shows and stays put for five of the game's frames: its panel has finished
// sliding. Gives its centre on the page.
async function settled(page, button) {
  await page.waitForFunction((b) => {
    const at = [Module.ccall("brio_button_x", "number", ["string"], [b]), Module.ccall("brio_button_y", "number", ["string"], [b])];
    const frame = Module.ccall("brio_frames", "number", [], []);
    const last = window.brioTestSettled;
    if (!last || last.button !== b || last.at[0] !== at[0] || last.at[1] !== at[1]) window.brioTestSettled = { button: b, at, frame };
    return at[0] >= 0 && frame >= window.brioTestSettled.frame + 5;
  }, button, { timeout: 60000 }).catch(() => { throw new Error(`no button "${button}" on screen`); });
  return page.evaluate(() => window.brioTestSettled.at);
}
const bikeX = (page) => page.evaluate(() => Module.ccall("brio_bike_x", "number", [], []));
// Taps a button with a finger where it shows on the page, once its panel has settled.
async function tap(page, cdp, button) {
  const at = await settled(page, button);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at[0], y: at[1], id: 7 }] });
  await framesPass(page, 3);  // a press the game sees for a few frames, as a finger's is
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Menu to the first level with touch control, then a ride: GO held with one finger, a lean with
// a second. Returns the average frame time while riding.
async function ride(page, cdp, label) {
  await sceneIs(page, "MainMenu");
  for (const button of ["Play", "Select", "Airport", "AirportLevel_1", "TouchMode"]) await tap(page, cdp, button);
  await sceneIs(page, "AirportLevel_1");
  const go = { x: phone.width - 55, y: phone.height - 55, id: 1 };
  const lean = { x: 142, y: phone.height - 55, id: 2 };
  // The level has started once its start is stored and its riding controls have settled.
  await page.waitForFunction(() => Module.ccall("brio_stored_int", "number", ["string"], ["AlreadyShownCount"]) >= 1,
                             null, { timeout: 60000 });
  await settled(page, "Accelerate");
  const timerArea = () => page.screenshot({ clip: { x: phone.width / 2 - 60, y: 0, width: 120, height: 50 } });
  const xBefore = await bikeX(page);
  const timerBefore = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go] });
  await page.waitForFunction(() => Module.ccall("brio_button_x", "number", ["string"], ["Pause"]) >= 0, null, { timeout: 60000 });
  await framesPass(page, 60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go, lean] });
  const frameMs = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < 121) requestAnimationFrame(step);
      else resolve((times[120] - times[0]) / 120);
    };
    requestAnimationFrame(step);
  }));
  const xRiding = await bikeX(page);
  const timerRiding = await timerArea();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  if (!(xRiding - xBefore > 1)) fail(`${label}: the bike did not ride while GO was held (x ${xBefore} to ${xRiding})`);
  if (Buffer.compare(timerBefore, timerRiding) === 0) fail(`${label}: the race timer did not run`);
  return frameMs;
}

// Holds GO until the run has started (its HUD shows) and a little after.
async function rollOff(page, cdp) {
  const go = { x: phone.width - 55, y: phone.height - 55, id: 1 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [go] });
  await page.waitForFunction(() => Module.ccall("brio_button_x", "number", ["string"], ["Pause"]) >= 0, null, { timeout: 60000 });
  await framesPass(page, 20);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The share of pixels of two screenshots that differ by more than a little in any channel.
const differing = (page, a, b) => page.evaluate(async ([x, y]) => {
  const pixels = async (b64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    c.drawImage(bitmap, 0, 0);
    return c.getImageData(0, 0, bitmap.width, bitmap.height).data;
  };
  const [p, q] = [await pixels(x), await pixels(y)];
  let differ = 0;
  for (let i = 0; i < p.length; i += 4) {
    if (Math.abs(p[i] - q[i]) > 8 || Math.abs(p[i + 1] - q[i + 1]) > 8 || Math.abs(p[i + 2] - q[i + 2]) > 8) differ++;
  }
  return differ / (p.length / 4);
}, [a.toString("base64"), b.toString("base64")]);

try {
  const context = await phoneContext(1);
  const page = await context.newPage();
  watch(page);
  const cdp = await context.newCDPSession(page);

  // What a first visit downloads, as the network delivers it.
  const responses = new Map();
  let downloaded = 0;
  await cdp.send("Network.enable");
  cdp.on("Network.responseReceived", (e) => responses.set(e.requestId, e.response));
  cdp.on("Network.loadingFinished", (e) => {
    downloaded += e.encodedDataLength;
    const r = responses.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  const firstStart = await start(page);
  console.log(`page load to first frame: ${firstStart} ms`);
  if (!infoLines.some((l) => l.startsWith('scene "Splash" loaded'))) fail(`the splash's info line is not a console.info (${infoLines})`);
  const parts = [];
  for (const r of responses.values()) {
    const name = path.basename(new URL(r.url).pathname);
    const encoding = Object.entries(r.headers).find(([k]) => k.toLowerCase() === "content-encoding");
    parts.push(`${name} ${((r.bytes || 0) / 1e3).toFixed(0)} kB`);
    if (/\.(wasm|data|js|html)$/.test(name) && (!encoding || encoding[1] !== "gzip")) fail(`${name} came uncompressed`);
  }
  console.log(`download: ${(downloaded / 1e6).toFixed(2)} MB (${parts.join(", ")}; target ${downloadTarget / 1e6} MB)`);
  if (downloaded > downloadTarget) fail(`the first visit downloads ${downloaded} bytes, more than ${downloadTarget}`);
  await cdp.send("Network.disable");

  const frameMs = await ride(page, cdp, "ratio 1");
  const starts = await stored(page, "AlreadyShownCount");
  if (!(starts >= 1)) fail(`the level start was not stored (AlreadyShownCount ${starts})`);
  const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length / 1048576,
                                              js: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : 0 }));
  console.log(`riding at ratio 1: ${frameMs.toFixed(1)} ms a frame (${(1000 / frameMs).toFixed(1)} fps), scene at ${scaleText(await renderScale(page), 1)}; memory: wasm ${memory.wasm.toFixed(0)} MB, JS heap ${memory.js.toFixed(1)} MB`);
  if (screenshot) await page.screenshot({ path: screenshot });

  // The page writes the storage back every second and when hidden; then the progress survives a reload.
  // After two more completed writes (the second begun after the ride).
  const saves = await page.evaluate(() => Module.brioSaves || 0);
  await page.waitForFunction((n) => (Module.brioSaves || 0) >= n + 2, saves, { timeout: 60000 });
  const secondStart = await start(page);
  console.log(`reload to first frame: ${secondStart} ms`);
  await sceneIs(page, "MainMenu");
  const after = await stored(page, "AlreadyShownCount");
  if (after !== starts) fail(`progress was lost across the reload (starts ${starts}, then ${after})`);

  // A notch on the left (emulated: headless Chromium has no insets): the game's canvas keeps to
  // the safe area, the menu lays itself out in it, and taps land where the buttons show.
  const notchless = await settled(page, "FreeCoins");
  await page.evaluate(() => {
    document.documentElement.style.setProperty("--safe-left", "44px");
    window.dispatchEvent(new Event("resize"));
  });
  await framesPass(page, 5);
  const canvasBox = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return [r.left, r.width, Module.ccall("brio_screen_width", "number", [], []) / devicePixelRatio];
  });
  if (canvasBox[0] !== 44 || canvasBox[1] !== phone.width - 44) fail(`the canvas ignores the safe area (${canvasBox})`);
  if (canvasBox[2] !== phone.width - 44) fail(`the game is laid out ${canvasBox[2]} px wide, not the safe area's ${phone.width - 44}`);
  const notched = await settled(page, "FreeCoins");
  if (!(notched[0] >= notchless[0] + 40)) fail(`Free coins stays under the notch (${notchless[0]} then ${notched[0]})`);
  await tap(page, cdp, "Play");
  await settled(page, "Select");
  await tap(page, cdp, "PlayerSelectionBack");
  await page.evaluate(() => {
    document.documentElement.style.removeProperty("--safe-left");
    window.dispatchEvent(new Event("resize"));
  });
  await framesPass(page, 5);
  console.log(`safe area: with a 44 px notch the canvas is ${canvasBox[1]} px wide from x 44 and the menu answers taps`);

  // "Quit" leaves the page saying plainly that the game has ended, with a way back in.
  for (const button of ["Exit", "Yes"]) await tap(page, cdp, button);
  await page.waitForFunction(() => window.brioEnded === true, null, { timeout: 10000 }).catch(() => {});
  const ended = await page.evaluate(() => window.brioEnded === true &&
                                          getComputedStyle(document.getElementById("ended")).display !== "none");
  if (!ended) fail("after Quit the page does not show that the game has ended");

  // Every interruption: the ride stops in its pause menu, the audio is suspended meanwhile, and
  // nothing moves until the player taps Resume. Headless Chromium keeps a page visible and never
  // freezes it, so "hidden" and "frozen" are the signals a browser gives the page, made here.
  const other = await context.newPage();
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  // A fresh run of the level, rolling (the ride above ended leaning, in a fall).
  await start(page, "?scene=AirportLevel_1");
  await sceneIs(page, "AirportLevel_1");
  await rollOff(page, cdp);
  const interruptionCases = [
    { name: "blurred",
      begin: async () => {
        await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: false });
        await page.bringToFront();
        await other.bringToFront();
      },
      end: async () => { await page.bringToFront(); await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: true }); } },
    { name: "hidden", begin: () => hide(true), end: () => hide(false) },
    { name: "frozen",
      begin: () => page.evaluate(() => document.dispatchEvent(new Event("freeze"))),
      end: () => page.evaluate(() => document.dispatchEvent(new Event("resume"))) },
    { name: "upright",
      begin: () => page.setViewportSize({ width: phone.height, height: phone.width }),
      end: () => page.setViewportSize(phone) },
  ];
  for (const c of interruptionCases) {
    if (await onScreen(page, "Resume")) await tap(page, cdp, "Resume");
    const t0 = await gameTime(page);
    await framesPass(page, 5);
    if (!((await gameTime(page)) > t0)) fail(`${c.name}: the ride was not running before`);
    const atInterruption = await gameTime(page);
    await c.begin();
    await page.waitForFunction((n) => (Module.brioInterruptions || []).includes(n), c.name, { timeout: 10000 });
    await waitAudio(page, "suspended");
    const still = await frames(page);
    await animationFrames(page, 20);
    if ((await frames(page)) > still + 1) fail(`${c.name}: the game went on ticking while interrupted`);
    await c.end();
    await page.waitForFunction(() => (Module.brioInterruptions || []).length === 0, null, { timeout: 10000 });
    await framesPass(page, 10);
    if (!(await onScreen(page, "Resume"))) fail(`${c.name}: no pause menu after the interruption`);
    const drift = (await gameTime(page)) - atInterruption;
    if (drift > 0.1) fail(`${c.name}: the ride went on for ${drift.toFixed(2)} s after the interruption`);
    await waitAudio(page, "running");
  }
  console.log(`interruptions: ${interruptionCases.map((c) => c.name).join(", ")} each paused the ride`);

  // A lost WebGL context: the game waits, and the picture comes back when the context does.
  const paused = await page.screenshot();
  await page.evaluate(() => { window.brioTestLose = GLctx.getExtension("WEBGL_lose_context"); window.brioTestLose.loseContext(); });
  await page.waitForFunction(() => (Module.brioInterruptions || []).includes("graphics"), null, { timeout: 10000 });
  await animationFrames(page, 5);
  const lost = await page.screenshot();
  await page.evaluate(() => window.brioTestLose.restoreContext());
  await page.waitForFunction(() => (Module.brioInterruptions || []).length === 0, null, { timeout: 10000 });
  await framesPass(page, 10);
  const restored = await page.screenshot();
  const lostShare = await differing(page, paused, lost), restoredShare = await differing(page, paused, restored);
  console.log(`context loss: ${(100 * lostShare).toFixed(1)} % of the picture gone, ${(100 * restoredShare).toFixed(1)} % different after the restore`);
  if (!(lostShare > 0.2)) fail("the lost context did not show (the comparison sees nothing)");
  // The banner's house ads change on their own; a restore that brought back only the sky
  // differs in most of the picture.
  if (!(restoredShare < 0.05)) fail("the picture did not come back after the context was restored");
  if (!(await onScreen(page, "Resume"))) fail("the ride is not in its pause menu after the context came back");

  // The menus stand still while interrupted as well.
  await tap(page, cdp, "Mainmenu");
  await sceneIs(page, "MainMenu");
  await framesPass(page, 5);
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForFunction(() => (Module.brioInterruptions || []).includes("upright"), null, { timeout: 10000 });
  const menuStill = await frames(page);
  await animationFrames(page, 20);
  if ((await frames(page)) > menuStill + 1) fail("the menu went on while turned upright");
  await page.setViewportSize(phone);
  await framesPass(page, 5);

  // A browser that refuses storage (private mode, quota full): the game still starts, and the
  // page says in one line that progress is not kept.
  const refusing = await phoneContext(1);
  await refusing.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused", "SecurityError"); } });
  });
  const privatePage = await refusing.newPage();
  await start(privatePage);
  const said = await privatePage.textContent("#notice");
  if (!/no saved progress/.test(said || "")) fail(`no notice for a refused storage (got "${said}")`);
  // The notice lets every tap through to the game under it: a level starts as before.
  const privateCdp = await refusing.newCDPSession(privatePage);
  await sceneIs(privatePage, "MainMenu");
  for (const button of ["Play", "Select", "Airport", "AirportLevel_1", "TouchMode"]) await tap(privatePage, privateCdp, button);
  await sceneIs(privatePage, "AirportLevel_1");
  await refusing.close();

  // The same ride at a phone's device pixel ratio of 3: the 3D scene at the render scale the
  // game picks, and at the full resolution for comparison.
  for (const [query, label] of [["", "adaptive"], ["?render-scale=1", "full resolution"]]) {
    const sharp = await phoneContext(3);
    const sharpPage = await sharp.newPage();
    watch(sharpPage);
    await start(sharpPage, query);
    const startScale = await renderScale(sharpPage);
    const sharpMs = await ride(sharpPage, await sharp.newCDPSession(sharpPage), `ratio 3, ${label}`);
    console.log(`riding at ratio 3, ${label}: ${sharpMs.toFixed(1)} ms a frame (${(1000 / sharpMs).toFixed(1)} fps), ` +
                `scene at ${scaleText(startScale, 3)} at the start, ${scaleText(await renderScale(sharpPage), 3)} after the ride`);
    if (!query && Math.abs(startScale * 3 - 1.5) > 0.01) fail(`the scene did not start at 1.5 device pixels per CSS pixel (${startScale})`);
    await sharp.close();
  }

  // Offline after one visit: the worker's copy opens the game, and it plays.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const online = await stored(page, "AlreadyShownCount");
  await context.setOffline(true);
  server.kill();
  await start(page);
  await ride(page, cdp, "offline");
  const offline = await stored(page, "AlreadyShownCount");
  if (!(offline > online)) fail(`the offline ride kept no progress (starts ${online}, then ${offline})`);
  console.log("offline: reloaded from the kept copy and rode the level");
  await context.close();
} catch (e) {
  fail(String(e && e.stack ? e.stack : e));
} finally {
  for (const e of errors) fail(`console: ${e}`);
  await browser.close();
  server.kill();
}
