// Plays the site in Debian's Chromium with real mouse clicks and key presses on the canvas, in
// both builds: the threaded one (served cross-origin isolated) and the single-thread one
// (served without the headers). The moves come from robot scripts; where a script takes a
// shot of a still screen, the canvas must show exactly the robot's picture of the headless
// screen.
//   node web/test/play.mjs SITE_DIR ROBOT_BINARY
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const [siteDir, robotArgument] = process.argv.slice(2);
if (!siteDir || !robotArgument) {
  console.error('usage: node web/test/play.mjs SITE_DIR ROBOT_BINARY');
  process.exit(2);
}
const robot = resolve(robotArgument);
// Screenshots of the page at each shot, for people to look at.
const shotDir = resolve(siteDir, '../test-shots');
mkdirSync(shotDir, { recursive: true });

// The scripts: the one whose pictures are compared, with a menu command, a beep and the close
// box; and a whole game on the EGA screen to the program's end (the replay of its 60 moves in
// real time is left to the headless tests).
const scripts = [
  { path: join(here, 'menu_close_beep.robot') },
  {
    path: join(root, 'tests/game/scripts/one_player_ega_whole_game.robot'),
    until: (c) => c.words[0] === 'wait-text' && c.words[1] === 'Soll ich den ganzen',
    ending: 'wait 300\nclick-text "Nein"\nwait-text "Willst Du noch"\nwait 300\n' +
            'click-text "Nein"\nexpect-exit 0',
  },
];

const keyNames = {
  enter: 'Enter', esc: 'Escape', backspace: 'Backspace', tab: 'Tab', del: 'Delete',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home',
  end: 'End',
};
for (let i = 1; i <= 10; ++i) keyNames['f' + i] = 'F' + i;

// A script's lines as [command, ...arguments]; texts in double quotes.
function parseScript(text) {
  const lines = [];
  text.split('\n').forEach((line, index) => {
    const words = [];
    const pattern = /\s*(?:"((?:[^"\\]|\\.)*)"|(#.*)|(\S+))/gy;
    let match;
    while ((match = pattern.exec(line)) !== null && match[0] !== '') {
      if (match[2] !== undefined) break;
      if (match[1] !== undefined) words.push(match[1].replace(/\\(["\\])/g, '$1'));
      else if (match[3] !== undefined) words.push(match[3]);
    }
    if (words.length) lines.push({ line: index + 1, words });
  });
  return lines;
}

function scriptOptions(text) {
  const first = text.split('\n')[0];
  return first.startsWith('# args:') ? first.slice(7).trim().split(/\s+/) : [];
}

// The query that asks the page for what the robot's options ask of the headless PC.
function pageQuery(options) {
  const query = new URLSearchParams();
  for (let i = 0; i < options.length; ++i) {
    if (options[i] === '--ega') query.set('adapter', 'ega');
    if (options[i] === '--seed') query.set('seed', options[++i]);
  }
  return '?' + query.toString();
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class PagePlayer {
  constructor(page, label, references) {
    this.page = page;
    this.label = label;
    this.references = references;
    this.previous = null;
  }

  async find(text) {
    return this.page.evaluate((t) => window.reversi.find(t), text);
  }

  async waitFor(what, wanted, ms) {
    const until = Date.now() + Math.max(ms, 20000);
    for (;;) {
      if (((await this.find(what)) !== null) === wanted) return;
      if (Date.now() > until) {
        const texts = await this.page.evaluate(() => window.reversi.visibleTexts());
        throw new Error(`"${what}" ${wanted ? 'not visible' : 'still visible'}; ` +
                        `visible: ${JSON.stringify(texts)}`);
      }
      await sleep(20);
    }
  }

  // The page point over the centre of a screen pixel.
  async pagePoint(x, y) {
    const box = await this.page.locator('#screen').boundingBox();
    const size = await this.page.evaluate(() => window.reversi.screenSize());
    return [box.x + ((x + 0.5) * box.width) / size[0], box.y + ((y + 0.5) * box.height) / size[1]];
  }

  async moveTo(x, y) {
    const [px, py] = await this.pagePoint(x, y);
    await this.page.mouse.move(px, py);
  }

  // A browser's click: press and release in one moment.
  async click(x, y, button) {
    const [px, py] = await this.pagePoint(x, y);
    await this.page.mouse.click(px, py, { button });
    await sleep(100);
  }

  async textCentre(text) {
    const hit = await this.find(text);
    if (!hit) throw new Error(`"${text}" not visible`);
    return [hit.x + Math.floor(hit.w / 2), hit.y + Math.floor(hit.h / 2)];
  }

  // Squares are a twelfth of the screen height; A1 lies one square in and two down.
  async squareCentre(name) {
    const [, height] = await this.page.evaluate(() => window.reversi.screenSize());
    const size = Math.floor(height / 12);
    const column = name.toUpperCase().charCodeAt(0) - 64;
    const row = Number(name[1]);
    return [column * size + Math.floor(size / 2), (row + 1) * size + Math.floor(size / 2)];
  }

  // The canvas must hold exactly the robot's picture of the same moment.
  async compareShot(file) {
    await this.page.screenshot({ path: join(shotDir, `${this.label}-${file}`) });
    const reference = this.references.get(file);
    if (!reference) throw new Error(`no reference picture ${file}`);
    const result = await this.page.evaluate(async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const ref = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      ref.drawImage(bitmap, 0, 0);
      const canvas = document.getElementById('screen');
      if (canvas.width !== bitmap.width || canvas.height !== bitmap.height)
        return `size ${canvas.width}x${canvas.height}, expected ${bitmap.width}x${bitmap.height}`;
      const want = ref.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let differing = 0;
      let first = null;
      for (let i = 0; i < want.length; i += 4) {
        if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
          if (!first) first = [(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width)];
          ++differing;
        }
      }
      return differing ? `${differing} pixels differ, the first at ${first}` : null;
    }, reference.toString('base64'));
    if (result) throw new Error(`${file}: ${result}`);
  }

  async run(command) {
    const [name, ...args] = command.words;
    const number = (i) => Number(args[i]);
    const settled = this.previous && this.previous[0] === 'wait' && Number(this.previous[1]) >= 300;
    this.previous = command.words;
    switch (name) {
      case 'wait-text':
        return this.waitFor(args[0], true, args[1] ? number(1) : 60000);
      case 'wait-gone':
        return this.waitFor(args[0], false, args[1] ? number(1) : 60000);
      case 'wait':
        return sleep(number(0));
      case 'move':
        return this.moveTo(number(0), number(1));
      case 'press':
        for (const button of args[0] === 'both' ? ['left', 'right'] : [args[0]])
          await this.page.mouse.down({ button });
        return;
      case 'release':
        await this.page.mouse.up({ button: 'left' });
        return this.page.mouse.up({ button: 'right' });
      case 'click':
        return this.click(number(0), number(1), 'left');
      case 'right-click':
        return this.click(number(0), number(1), 'right');
      case 'click-text':
        return this.click(...(await this.textCentre(args[0])), 'left');
      case 'click-square':
        return this.click(...(await this.squareCentre(args[0])), 'left');
      case 'type':
        for (const character of args[0]) {
          if (character.charCodeAt(0) < 0x80) {
            await this.page.keyboard.press(character);
          } else {
            // A German keyboard's own keys (ä, ß, ...) that Playwright's layout lacks, sent
            // through the browser's input as such a keyboard sends them.
            this.cdp ??= await this.page.context().newCDPSession(this.page);
            for (const type of ['keyDown', 'keyUp'])
              await this.cdp.send('Input.dispatchKeyEvent',
                                  { type, key: character, text: type === 'keyDown' ? character : '' });
          }
          await sleep(50);
        }
        return;
      case 'key':
        await this.page.keyboard.press(keyNames[args[0]]);
        return sleep(50);
      case 'expect-text':
        if ((await this.find(args[0])) === null) throw new Error(`"${args[0]}" not visible`);
        return;
      case 'expect-no-text':
        if ((await this.find(args[0])) !== null) throw new Error(`"${args[0]}" is visible`);
        return;
      case 'shot':
        // Only a still screen is the same at the same moment in real time.
        if (settled) return this.compareShot(args[0]);
        return this.page.screenshot({ path: join(shotDir, `${this.label}-${args[0]}`) });
      case 'expect-exit': {
        const until = Date.now() + 20000;
        let code;
        while ((code = await this.page.evaluate(() => window.reversi.ended())) === null) {
          if (Date.now() > until) throw new Error('the program did not end');
          await sleep(50);
        }
        if (code !== number(0)) throw new Error(`exit code ${code}, expected ${args[0]}`);
        return;
      }
      default:
        // The rest (pixels by palette index, the console) is checked on the headless host.
        return;
    }
  }
}

// The robot's pictures of a script's shots, made on the headless host.
function robotPictures(script, options) {
  const dir = mkdtempSync(join(tmpdir(), 'reversi-web-'));
  try {
    execFileSync(robot, [...options, script], { cwd: dir, stdio: ['ignore', 'inherit', 'inherit'] });
    const pictures = new Map();
    for (const command of parseScript(readFileSync(script, 'utf8')))
      if (command.words[0] === 'shot')
        pictures.set(command.words[1], readFileSync(join(dir, command.words[1])));
    return pictures;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function playScript(browser, origin, build, script) {
  const text = readFileSync(script.path, 'utf8');
  const options = scriptOptions(text);
  let commands = parseScript(text);
  if (script.until) {
    commands = commands.slice(0, commands.findIndex(script.until) + 1);
    for (const c of parseScript(script.ending)) commands.push({ ...c, line: `end+${c.line}` });
  }
  const references = robotPictures(script.path, options);
  const label = `${build}-${basename(script.path, '.robot')}`;
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => {
    if (!request.url().startsWith(origin)) errors.push(`request outside the site: ${request.url()}`);
  });
  await page.goto(origin + pageQuery(options));
  const loaded = await page.evaluate(() => window.reversi.build);
  if (loaded !== build) throw new Error(`${label}: the page loaded ${loaded}`);
  const player = new PagePlayer(page, label, references);
  for (const command of commands) {
    try {
      await player.run(command);
    } catch (error) {
      await page.screenshot({ path: join(shotDir, `${label}-failure.png`) });
      throw new Error(`${label}: ${basename(script.path)}:${command.line}: ` +
                      `${command.words[0]}: ${error.message}`);
    }
  }
  return { page, errors, label };
}

// The end page says so and starts the game again.
async function checkEndPage(page, label) {
  if (!(await page.locator('#ended').isVisible())) throw new Error(`${label}: no end page`);
  await page.screenshot({ path: join(shotDir, `${label}-end.png`) });
  await page.locator('#again').click();
  const until = Date.now() + 20000;
  while (!(await page.evaluate(() => window.reversi.find('Mensch gegen Computer')))) {
    if (Date.now() > until) throw new Error(`${label}: "Neu starten" did not start the game again`);
    await sleep(50);
  }
}

// Full screen: Alt+Enter and the button enter and leave it, the canvas takes the largest whole
// scale of the screen, and neither the key nor the button reaches the program. A headless
// browser grants full screen but keeps its window: the test resizes the window to the screen
// as a window manager would.
async function checkFullScreen(browser, origin, build) {
  const label = `${build}-fullscreen`;
  const context = await browser.newContext({ viewport: null });
  const page = await context.newPage();
  const player = new PagePlayer(page, label, new Map());
  const cdp = await context.newCDPSession(page);
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  const state = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {
      full: document.fullscreenElement !== null,
      window: [innerWidth, innerHeight],
      screen: [screen.width, screen.height],
      canvas: [box.left, box.top, box.width, box.height],
      focused: document.activeElement === canvas,
    };
  });
  const until = async (what, test) => {
    const end = Date.now() + 20000;
    for (let s = await state(); !test(s); s = await state()) {
      if (Date.now() > end) throw new Error(`${what}: ${JSON.stringify(s)}`);
      await sleep(50);
    }
  };
  // 640 x 480 times the largest whole number that fits, centred.
  const checkLayout = async (shot) => {
    await until('the canvas is not at the largest whole scale', (s) => {
      const [w, h] = s.window;
      const scale = Math.floor(Math.min(w / 640, h / 480));
      const want = [Math.floor((w - 640 * scale) / 2), Math.floor((h - 480 * scale) / 2),
                    640 * scale, 480 * scale];
      return scale >= 1 && want.every((v, i) => v === s.canvas[i]);
    });
    await page.screenshot({ path: join(shotDir, `${label}-${shot}.png`) });
  };
  const toWindow = async (windowState) => {
    await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState } });
    await until(`the window did not become ${windowState}`, (s) =>
      (windowState === 'fullscreen') === (s.window[0] === s.screen[0] && s.window[1] === s.screen[1]));
  };
  try {
    await page.goto(origin);
    // In the name's entry field, where an Enter that got through would end the dialog.
    await player.run({ words: ['wait-text', 'Mensch gegen Computer'] });
    await player.run({ words: ['click-text', 'Ja'] });
    await player.run({ words: ['wait-text', 'Wie heißt Du, Spieler?'] });
    await player.run({ words: ['type', 'Anna'] });
    await checkLayout('window');

    await page.keyboard.press('Alt+Enter');
    await until('Alt+Enter did not enter full screen', (s) => s.full);
    await toWindow('fullscreen');
    await checkLayout('full');
    await page.keyboard.press('Alt+Enter');
    await until('Alt+Enter did not leave full screen', (s) => !s.full);
    await toWindow('normal');
    await checkLayout('window-again');

    // The button gives the keys back to the canvas.
    for (const full of [true, false]) {
      await page.locator('#fullscreen').click();
      await until(`the button did not ${full ? 'enter' : 'leave'} full screen`,
                  (s) => s.full === full && s.focused);
    }
    await player.run({ words: ['expect-text', 'Wie heißt Du, Spieler?'] });
  } catch (error) {
    await page.screenshot({ path: join(shotDir, `${label}-failure.png`) });
    throw new Error(`${label}: ${error.message}`);
  } finally {
    await context.close();
  }
  console.log(`ok ${label}`);
}

// Windows without a viewport of their own (the full-screen check) get this window and screen.
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--window-size=1000,800',
         '--screen-info={1920x1080}'],
});
const servers = [];
let failed = false;
try {
  // Both builds at once, each with its own server, each playing the scripts in turn.
  const builds = [['reversi-mt', true], ['reversi-st', false]];
  await Promise.all(builds.map(async ([build, isolated]) => {
    const server = await serve(siteDir, 0, isolated);
    servers.push(server);
    const origin = `http://127.0.0.1:${server.address().port}/`;
    for (const script of scripts) {
      const started = Date.now();
      const { page, errors, label } = await playScript(browser, origin, build, script);
      const tones = await page.evaluate(() => window.reversi.tones());
      await checkEndPage(page, label);
      if (!script.until && !(tones.state === 'running' && tones.played.includes(1000)))
        throw new Error(`${label}: the beep did not reach WebAudio: ${JSON.stringify(tones)}`);
      if (errors.length) throw new Error(`${label}: errors on the page: ${errors.join(' | ')}`);
      await page.close();
      console.log(`ok ${label} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
    await checkFullScreen(browser, origin, build);
  }));
} catch (error) {
  console.error(`FAILED ${error.message}`);
  failed = true;
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
console.log(`Screenshots of the page: ${shotDir}`);
process.exit(failed ? 1 : 0);
