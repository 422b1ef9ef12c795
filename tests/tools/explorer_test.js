// Opens a run folder's explorer.html in headless Chromium (Debian's, through
// playwright-core) with every request that leaves the folder refused, and
// checks from the page's DOM what a reader does with it.
//
//   node explorer_test.js PLAYWRIGHT CHROMIUM PAGE NAME CONDUITS SHOTS [CONDUIT QUANTITY VALUE...]
//
// PLAYWRIGHT: the playwright-core module folder, CHROMIUM: the browser,
// PAGE: the explorer.html, NAME: the run's name in the messages, CONDUITS:
// how many conduits the run's project file has, SHOTS: the folder of the
// screenshots (NAME-map.png, NAME-hover.png, NAME-history.png). Each triple
// CONDUIT QUANTITY VALUE names a conduit, a quantity and the value its hover
// box must show for it at the last kept step (read from the run's files by
// the calling script, "%.4g"). Prints "ok   ..." or
// "FAIL ..." per condition; status 1 when any failed.
"use strict";
const [pw, chromiumPath, pagePath, name, conduits, shots, ...expect] = process.argv.slice(2);
const { chromium } = require(require("path").resolve(pw));
const path = require("path");
const url = require("url");

let fails = 0;
function check(what, cond) {
  console.log(`${cond ? "ok  " : "FAIL"} ${name}: ${what}`);
  if (!cond) fails++;
}

(async () => {
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: chromiumPath, args });
  const context = await browser.newContext({ viewport: { width: 1320, height: 860 }, offline: true });
  const page = await context.newPage();
  const outside = [], errors = [];
  await page.route("**/*", route => {
    if (route.request().url().startsWith("file:")) return route.continue();
    outside.push(route.request().url());
    return route.abort();
  });
  page.on("pageerror", e => errors.push(String(e)));
  page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(url.pathToFileURL(path.resolve(pagePath)).href);
  try {
    await page.waitForSelector("#map path.conduit", { state: "attached", timeout: 20000 });
  } catch (e) {
    throw new Error(`no conduit on the page (${errors.join("; ") || e.message})`);
  }

  // Every conduit drawn: one path each, with a line to draw and a colour.
  const drawn = await page.$$eval("#map path.conduit", ps => ps.map(p => ({
    k: +p.dataset.k, d: p.getAttribute("d") || "", stroke: p.getAttribute("stroke") || "",
    box: (b => b.width + b.height)(p.getBBox()) })));
  check(`every one of the ${conduits} conduits is drawn`, drawn.length === +conduits &&
    drawn.every((p, i) => p.k === i + 1 && /^M[-0-9.e]+,[-0-9.e]+L/.test(p.d) && p.box > 0 && /^(rgb|#)/.test(p.stroke)));
  check("no request left the folder", outside.length === 0);
  await page.screenshot({ path: path.join(shots, `${name}-map.png`) });

  // The slider: growth since the start, at the first and at the last kept step.
  await page.selectOption("#quantity", "growth_total");
  const colours = () => page.$$eval("#map path.conduit", ps => ps.map(p => p.getAttribute("stroke")));
  const label = () => page.textContent("#time");
  await page.focus("#slider");
  await page.keyboard.press("End");
  const last = await colours(), lastTime = await label();
  await page.keyboard.press("Home");
  const first = await colours(), firstTime = await label();
  check("moving the slider changes the colours", first.length === last.length && first.some((c, i) => c !== last[i]));
  check(`the slider's label tells the step and the simulated time (${firstTime} / ${lastTime})`,
    /^step \d+ of \d+: .* s/.test(firstTime) && firstTime !== lastTime);
  const rangeText = await page.textContent("#rangetext");
  check(`the scale and its range are shown (${rangeText})`, /^(linear|logarithmic) scale, range /.test(rangeText));
  await page.keyboard.press("End");

  // The middle of a conduit's line on the screen (a level line has no height
  // for the browser's own pointing at an element: the mouse goes there).
  const middle = k => page.$eval(`#map path.conduit[data-name="${k}"]`, p => {
    const m = p.getPointAtLength(p.getTotalLength() / 2), c = p.getScreenCTM();
    return [c.a * m.x + c.c * m.y + c.e, c.b * m.x + c.d * m.y + c.f];
  });
  const pointAt = async k => { const [x, y] = await middle(k); await page.mouse.move(1, 1); await page.mouse.move(x, y, { steps: 4 }); return [x, y]; };

  // Hovering: the conduit's values in the hover box.
  for (let j = 0; j < expect.length; j += 3) {
    const k = expect[j], key = expect[j + 1], value = expect[j + 2];
    await pointAt(k);
    const tip = page.locator("#tip");
    const shown = await tip.isVisible(), text = shown ? await tip.innerText() : "";
    const cell = shown ? await page.$eval(`#tip tr[data-key="${key}"] td.v`, c => c.textContent).catch(() => "") : "";
    check(`hovering conduit ${k} shows its values (${key} ${value}: ${cell})`,
      shown && text.startsWith(`conduit ${k} `) && cell === value);
    if (j === 0) await page.screenshot({ path: path.join(shots, `${name}-hover.png`) });
  }

  // Clicking: the conduit's history, and in a profile case its section with the water.
  const k = expect.length ? expect[0] : "1";
  await page.selectOption("#quantity", "flow_lps");
  const [cx, cy] = await pointAt(k);
  await page.mouse.click(cx, cy);
  const points = await page.$$eval("#history circle", cs => cs.length);
  const kept = await page.$eval("#slider", s => +s.max + 1);
  check(`clicking conduit ${k} plots its history over the ${kept} kept steps`, points === kept &&
    (await page.$$eval("#history path.series", ps => ps.length)) === 1);
  const sections = await page.$eval("#sectionbox", b => getComputedStyle(b).display !== "none");
  if (sections) {
    const parts = await page.$$eval("#section path", ps => ps.map(p => p.getAttribute("class")));
    check("the section shows step 0, the shown step and the water",
      ["start", "now", "water"].every(c => parts.includes(c)));
    // True aspect ratio: a millimetre across is as long as a millimetre up.
    const ticks = await page.$$eval("#section .axis", gs => gs.map(g => [...g.querySelectorAll(".tick")].map(t =>
      [parseFloat(t.textContent.replace(/\u2212/g, "-").replace(/[^0-9.e-]/g, "")), t.getAttribute("transform")])));
    const step = (ts, c) => { const a = ts[0], b = ts[ts.length - 1];
      const p = s => +s[1].match(/translate\(([-0-9.e]+),([-0-9.e]+)\)/)[c];
      return Math.abs((p(b) - p(a)) / (b[0] - a[0])); };
    const ratio = step(ticks[0], 1) / step(ticks[1], 2);
    check(`the section is drawn at true aspect ratio (x/y scale ${ratio.toFixed(3)})`, Math.abs(ratio - 1) < 0.01);
  }
  await page.screenshot({ path: path.join(shots, `${name}-history.png`) });
  check(`the page ran without an error${errors.length ? ": " + errors.join("; ") : ""}`, errors.length === 0);
  await browser.close();
  process.exit(fails > 0 ? 1 : 0);
})().catch(e => { console.log(`FAIL ${name}: ${e.message}`); process.exit(1); });
