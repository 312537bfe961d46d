// Measures the site in Debian's Chromium: its size (gzip), the time to the first picture, the
// longest stall of the page's thread while the computer plays at strength 10, the CPU the page
// takes while a dialog waits, and how soon a click then shows and how long the box's second
// lasts. For people, not for the test suite.
//   node web/test/measure.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../serve.mjs';

const siteDir = process.argv[2];
let raw = 0;
let packed = 0;
for (const name of readdirSync(siteDir)) {
  const bytes = readFileSync(join(siteDir, name));
  raw += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
}
console.log(`site: ${(raw / 1024).toFixed(0)} KiB, gzip ${(packed / 1024).toFixed(0)} KiB`);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticks = () => 100;  // USER_HZ on Linux

// CPU seconds used so far by the processes below this one (the browser and its helpers).
function childrenCpu() {
  const parents = new Map();
  const cpu = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^[0-9]+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(pid, fields[1]);
      cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / ticks());
    } catch {}
  }
  let total = 0;
  for (const pid of cpu.keys()) {
    for (let p = pid; p && p !== '1'; p = parents.get(p)) {
      if (p === String(process.pid) && pid !== p) {
        total += cpu.get(pid);
        break;
      }
    }
  }
  return total;
}

async function find(page, text) {
  return page.evaluate((t) => window.reversi.find(t), text);
}
async function waitText(page, text, ms = 120000) {
  const until = Date.now() + ms;
  while (!(await find(page, text))) {
    if (Date.now() > until) throw new Error(`"${text}" not visible`);
    await sleep(20);
  }
}
async function click(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480);
  await sleep(300);
}
async function clickText(page, text) {
  const hit = await find(page, text);
  await click(page, hit.x + Math.floor(hit.w / 2), hit.y + Math.floor(hit.h / 2));
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
for (const [build, isolated] of [['reversi-mt', true], ['reversi-st', false]]) {
  const server = await serve(siteDir, 0, isolated);
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=3`);
  await waitText(page, 'Mensch gegen Computer');
  while ((await page.evaluate(() => window.reversi.firstPicture())) === null) await sleep(10);
  const first = await page.evaluate(() => window.reversi.firstPicture());

  // A dialog waits: the CPU of the browser's processes over 10 s.
  await sleep(2000);
  const cpuBefore = childrenCpu();
  const idleStart = Date.now();
  await sleep(10000);
  const idle = (childrenCpu() - cpuBefore) / ((Date.now() - idleStart) / 1000);

  // A click on "Ja" with the pointer already there, after a quiet second and a half: the
  // pictures drawn after the press, the pressed button first, then the box closed after its
  // Delay of a second.
  const hit = await find(page, 'Ja');
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.move(box.x + ((hit.x + hit.w / 2 + 0.5) * box.width) / 640,
                        box.y + ((hit.y + hit.h / 2 + 0.5) * box.height) / 480);
  await sleep(1500);
  await page.evaluate(() => {
    window.drawn = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.drawn.push(performance.now());
      return put.apply(this, args);
    };
    addEventListener('mousedown', () => (window.pressed = performance.now()), { capture: true });
  });
  await page.mouse.down();
  await page.mouse.up();
  await waitText(page, 'Wie heißt Du, Spieler?');
  const [answer, closed] = await page.evaluate(() => {
    const after = window.drawn.map((t) => t - window.pressed).filter((t) => t >= 0);
    return [after[0], after.find((t) => t >= 500)];
  });
  await sleep(300);
  for (const c of 'Anna') await page.keyboard.press(c);
  await page.keyboard.press('Enter');
  await waitText(page, 'Auswahl der Spielstärke');
  await sleep(300);
  for (let i = 0; i < 9; ++i) await click(page, 433, 173);
  await clickText(page, 'alles klar');
  await waitText(page, 'Gewählt wurde die Stärke 10');
  await sleep(300);
  await clickText(page, 'weiter');
  await waitText(page, 'Willst du beginnen');
  await sleep(300);
  // The page's thread: the longest gap between two turns of a 4 ms timer while the computer
  // makes its first move.
  await page.evaluate(() => {
    window.stall = { last: performance.now(), longest: 0 };
    window.stallTimer = setInterval(() => {
      const now = performance.now();
      window.stall.longest = Math.max(window.stall.longest, now - window.stall.last);
      window.stall.last = now;
    }, 4);
  });
  const searchStart = Date.now();
  await clickText(page, 'Nein');
  await waitText(page, 'dich markieren');
  await sleep(300);
  await clickText(page, 'Ja');
  await waitText(page, 'Dein Zug :        ');
  // Then ten replies to the first square the page lists for us, searched deeper as the board
  // fills.
  let longestReply = 0;
  for (let move = 0; move < 10; ++move) {
    const texts = await page.evaluate(() => window.reversi.visibleTexts());
    const list = texts.find((t) => t.startsWith('Deine möglichen Züge : '));
    if (!list) break;
    const square = list.slice('Deine möglichen Züge : '.length, 'Deine möglichen Züge : '.length + 2);
    const size = 40;
    const column = square.charCodeAt(0) - 64;
    const row = Number(square[1]);
    await sleep(300);
    const replyStart = Date.now();
    await click(page, column * size + size / 2, (row + 1) * size + size / 2);
    await waitText(page, 'Meine möglichen Züge');
    await waitText(page, 'Dein Zug :        ');
    longestReply = Math.max(longestReply, (Date.now() - replyStart) / 1000);
  }
  const searchSeconds = (Date.now() - searchStart) / 1000;
  const longest = await page.evaluate(() => {
    clearInterval(window.stallTimer);
    return window.stall.longest;
  });
  console.log(`${build}: first picture ${first.toFixed(0)} ms after the page's start; ` +
              `idle while a dialog waits ${(idle * 100).toFixed(1)} % of one core; ` +
              `a click then shown after ${answer.toFixed(0)} ms, the box closed ` +
              `${closed.toFixed(0)} ms after it; ` +
              `eleven moves of the computer at strength 10 took ${searchSeconds.toFixed(1)} s ` +
              `(the longest reply ${longestReply.toFixed(1)} s) with the page's thread stalled ` +
              `${longest.toFixed(0)} ms at the longest`);
  await page.close();
  server.close();
}
await browser.close();
