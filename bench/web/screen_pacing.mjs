// Present pacing of a whole game in the page, in headless Chromium: the page
// plays a recorded demo (--replay: the demo's input on the paced virtual
// clock, so the game is the recorded one, at the speed a player sees) and
// every present is timed. Prints, for the stretch before each of the demo's
// checkpoints (the screens and changes up to a stage start, the stage's play
// up to its clear, the talk and ending up to the title), the largest interval
// between presents and its frame; every interval over 100 ms with its frame;
// and the mean interval during stage 0's play. A figure, never a test.
//
//   NODE_PATH=/usr/share/nodejs node bench/web/screen_pacing.mjs \
//       dist/fuzepop-web tests/demos/kirane.demo
//
// (playwright-core comes from tests/web/node_modules: `npm ci` there first.)
import { readFileSync } from 'node:fs';

import { launchBrowser, serve, timePresents } from '../../tests/web/support.mjs';

const [distDir, demoPath] = process.argv.slice(2);
if (!distDir || !demoPath) {
  console.error('usage: node bench/web/screen_pacing.mjs DIST_DIR DEMO_FILE');
  process.exit(2);
}
const demoText = readFileSync(demoPath, 'utf8');
const checkpoints = [...demoText.matchAll(/^check (\S+) (\d+) (\d+) (\d+) /gm)]
  .map(([, event, side, stage, frame]) => ({ event, side: Number(side), stage: Number(stage), frame: Number(frame) }));
const lastFrame = checkpoints.at(-1).frame;
const frameMillis = 32;  // the game's frame period
const hitchMillis = 100;

const server = await serve(distDir);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await page.addInitScript(timePresents);
  await page.goto(server.url);
  await page.waitForFunction(() => /^Click/.test(document.getElementById('message').textContent),
                             null, { timeout: 120000 });
  // The demo goes into the game's folder, and the game is started with it.
  await page.evaluate((text) => {
    FS.writeFile('/game/bench.demo', text);
    const callMain = Module.callMain;
    Module.callMain = (args) => callMain([...args, '--replay', 'bench.demo']);
  }, demoText);
  await page.mouse.click(10, 10);
  await page.waitForFunction((n) => window.presentTimes.length >= n, lastFrame + 30,
                             { timeout: (lastFrame * frameMillis) * 2 + 60000, polling: 1000 });
  const times = await page.evaluate(() => window.presentTimes);

  // times[i] is frame i + 1's present; interval(f) is the wait before frame f.
  const interval = (frame) => times[frame - 1] - times[frame - 2];
  const label = ({ event, side, stage }) => `${event} (side ${side}, stage ${stage})`;
  console.log(`${times.length} presents for ${lastFrame} frames of ${demoPath}`);
  console.log('largest interval before each checkpoint (ms, at frame):');
  let from = 2;
  for (const checkpoint of checkpoints) {
    let largest = 0;
    let at = from;
    for (let frame = from; frame <= checkpoint.frame; ++frame) {
      if (interval(frame) > largest) [largest, at] = [interval(frame), frame];
    }
    console.log(`  frames ${String(from).padStart(5)}-${String(checkpoint.frame).padEnd(5)} up to ` +
                `${label(checkpoint).padEnd(32)} ${largest.toFixed(1).padStart(7)} ms at ${at}`);
    from = checkpoint.frame + 1;
  }
  const hitches = [];
  for (let frame = 2; frame <= lastFrame; ++frame) {
    if (interval(frame) > hitchMillis) hitches.push(`${interval(frame).toFixed(0)} ms at ${frame}`);
  }
  console.log(`intervals over ${hitchMillis} ms: ${hitches.length ? hitches.join(', ') : 'none'}`);
  const start = checkpoints.find(({ event, stage }) => event === 'stage-start' && stage === 0);
  const clear = checkpoints.find(({ event, stage }) => event === 'stage-clear' && stage === 0);
  const play = [];
  for (let frame = start.frame + 2; frame <= clear.frame; ++frame) play.push(interval(frame));
  const mean = play.reduce((sum, value) => sum + value, 0) / play.length;
  console.log(`stage 0 play: ${play.length} intervals, mean ${mean.toFixed(2)} ms, ` +
              `largest ${Math.max(...play).toFixed(1)} ms`);
} finally {
  await browser.close();
  server.stop();
}
