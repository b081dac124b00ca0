// SPDX-License-Identifier: MIT
// The playground page: a script editor with line numbers, the picture drawn
// in a worker on every edit, zoom, a pixel inspector, the examples, the
// command reference, sharing by URL and PNG download.
const $ = (id) => document.getElementById(id);
const editor = $('script');
const gutter = $('gutter');
const canvas = $('picture');
const context = canvas.getContext('2d');
const zoomInput = $('zoom');

const debounceMs = 150;
const maxCanvasPixels = 64 * 1024 * 1024;  // zoomed canvas area; larger pictures show at a smaller zoom

const state = {
  picture: null,   // { width, height, pixels } of the last drawing that succeeded
  painted: null,   // the picture now in the source canvas
  errorLine: 0,
  zoom: 2,
  sent: 0,         // id of the last script sent to the worker
  shown: 0,        // id of the drawing on screen (or the error shown)
  busy: false,
  worker: null,
  timer: 0,
};

// ---- worker ----------------------------------------------------------------

function startWorker() {
  const worker = new Worker(new URL('./draw-worker.js', import.meta.url), { type: 'module' });
  worker.onmessage = ({ data }) => onWorkerMessage(data);
  worker.onerror = (event) => showStatus(`worker failed: ${event.message ?? 'unknown error'}`);
  state.worker = worker;
  state.busy = false;
}

function send(message) {
  // A drawing still running would hold the new one back: start afresh.
  if (state.busy) {
    state.worker.terminate();
    startWorker();
  }
  state.busy = true;
  state.worker.postMessage(message);
}

function draw() {
  clearTimeout(state.timer);
  state.sent += 1;
  showStatus('drawing…');
  document.body.dataset.state = 'drawing';
  send({ id: state.sent, script: editor.value });
}

let pngRequest = null;

function onWorkerMessage(data) {
  if (data.type === 'ready') {
    fillReference(data.commands, data.printItems);
    return;
  }
  if (data.type === 'failed') {
    showStatus(data.message);
    return;
  }
  state.busy = false;
  if (data.type === 'png') {
    pngRequest?.(data.bytes);
    pngRequest = null;
    return;
  }
  if (data.id !== state.sent) return;
  state.shown = data.id;
  if (data.type === 'error') {
    showError(data.message, data.line);
  } else if (data.pixels === null) {
    showError('', 0);
    state.picture = null;  // the last picture is not this script's: show none
    canvas.width = canvas.height = 1;
    context.clearRect(0, 0, 1, 1);
    $('picture-size').textContent = `${data.width} x ${data.height}`;
    $('prints').textContent = data.prints.join('\n');
    showStatus(`drawn ${data.width} x ${data.height}: too large to show here, Download PNG has it`);
  } else {
    showError('', 0);
    state.picture = { width: data.width, height: data.height, pixels: data.pixels };
    $('prints').textContent = data.prints.join('\n');
    paint();
  }
  if (data.type === 'picture' && data.pixels !== null) showStatus(`drawn ${data.width} x ${data.height}`);
  if (data.type === 'error') showStatus('error');
  document.body.dataset.state = data.type === 'error' ? 'error' : 'drawn';
  document.body.dataset.drawn = String(data.id);
}

// ---- picture ---------------------------------------------------------------

function effectiveZoom(picture) {
  let zoom = state.zoom;
  while (zoom > 1 && picture.width * picture.height * zoom * zoom > maxCanvasPixels) zoom -= 1;
  return zoom;
}

// The picture at one canvas pixel per pixel; paint() scales it.
const source = document.createElement('canvas');
const sourceContext = source.getContext('2d');

// Each pixel becomes a zoom x zoom block of the canvas: an integer scale with
// smoothing off copies every pixel into its whole block, nothing in between.
function paint() {
  const picture = state.picture;
  if (!picture) return;
  const zoom = effectiveZoom(picture);
  const width = picture.width * zoom;
  const height = picture.height * zoom;
  canvas.width = Math.max(width, 1);
  canvas.height = Math.max(height, 1);
  canvas.dataset.zoom = String(zoom);
  $('picture-size').textContent = `${picture.width} x ${picture.height}` + (zoom !== state.zoom ? ` (zoom ${zoom})` : '');
  if (width === 0 || height === 0) {
    context.clearRect(0, 0, canvas.width, canvas.height);
    return;
  }
  if (state.painted !== picture) {
    source.width = picture.width;
    source.height = picture.height;
    const image = sourceContext.createImageData(picture.width, picture.height);
    const out = new Uint32Array(image.data.buffer);
    const little = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
    for (let i = 0; i < out.length; ++i) {
      const p = picture.pixels[i];
      out[i] = little ? (0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff)) >>> 0
                      : (((p & 0xffffff) << 8) | 0xff) >>> 0;
    }
    sourceContext.putImageData(image, 0, 0);
    state.painted = picture;
  }
  context.imageSmoothingEnabled = false;
  context.drawImage(source, 0, 0, width, height);
}

function inspect(event) {
  const picture = state.picture;
  if (!picture) return;
  const zoom = effectiveZoom(picture);
  const rect = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - rect.left) / zoom);
  const y = Math.floor((event.clientY - rect.top) / zoom);
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  const p = picture.pixels[y * picture.width + x] & 0xffffff;
  const hex = p.toString(16).toUpperCase().padStart(6, '0');
  $('inspect-xy').textContent = `${x}, ${y}`;
  $('inspect-rgb').textContent = `0x${hex}`;
  $('inspect-swatch').style.background = `#${hex}`;
}

// ---- editor ----------------------------------------------------------------

function updateGutter() {
  const lines = editor.value.split('\n').length;
  const numbers = [];
  for (let i = 1; i <= lines; ++i)
    numbers.push(i === state.errorLine ? `<span class="error-line">${i}</span>` : String(i));
  gutter.innerHTML = numbers.join('\n') + '\n';
  gutter.scrollTop = editor.scrollTop;
}

function showError(message, line) {
  const box = $('error');
  box.hidden = message === '';
  box.textContent = message;
  box.dataset.line = String(line);
  state.errorLine = line;
  updateGutter();
}

function showStatus(text) { $('status').textContent = text; }

// Selects line Line (1-based) of the editor and scrolls it into view.
function goToLine(line) {
  const lines = editor.value.split('\n');
  if (line < 1 || line > lines.length) return;
  const start = lines.slice(0, line - 1).reduce((sum, text) => sum + text.length + 1, 0);
  editor.focus();
  editor.setSelectionRange(start, start + lines[line - 1].length);
  const lineHeight = parseFloat(getComputedStyle(editor).lineHeight) || 18;
  editor.scrollTop = Math.max(0, (line - 3) * lineHeight);
  gutter.scrollTop = editor.scrollTop;
}

function edited() {
  document.body.dataset.state = 'editing';
  updateGutter();
  $('examples').value = '';
  saveToAddress();
  clearTimeout(state.timer);
  state.timer = setTimeout(draw, debounceMs);
}

// ---- sharing, examples, reference, download ------------------------------

// Links carry the script in the address: deflated (#z=) where the browser
// has CompressionStream, else as it is (#script=); both are base64url.
const compressing = typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';

function toBase64Url(bytes) {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  return Uint8Array.from(atob(text.replaceAll('-', '+').replaceAll('_', '/')), (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

async function addressOf(text) {
  const bytes = new TextEncoder().encode(text);
  if (!compressing) return `#script=${toBase64Url(bytes)}`;
  return `#z=${toBase64Url(await through(new CompressionStream('deflate-raw'), bytes))}`;
}

let saving = 0;
async function saveToAddress() {
  const mine = ++saving;
  const address = await addressOf(editor.value);
  if (mine === saving) history.replaceState(null, '', address);
}

// The script a link carries, or null.
async function scriptFromAddress() {
  const match = /^#(script|z)=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!match) return null;
  try {
    const bytes = fromBase64Url(match[2]);
    const text = match[1] === 'z' ? await through(new DecompressionStream('deflate-raw'), bytes) : bytes;
    return new TextDecoder('utf-8', { fatal: true }).decode(text);
  } catch {
    return null;
  }
}

function fillReference(list, printItems) {
  const body = $('reference').tBodies[0];
  body.replaceChildren(...list.map(({ name, args, summary }) => {
    const row = document.createElement('tr');
    const syntax = document.createElement('td');
    syntax.textContent = args ? `${name} ${args}` : name;
    const what = document.createElement('td');
    what.textContent = name === 'print' && printItems.length ? `${summary}; WHAT: ${printItems.join(', ')}` : summary;
    row.append(syntax, what);
    row.title = 'Insert at the cursor';
    row.onclick = () => insertLine(`${name} ${args}`.trim());
    return row;
  }));
}

function insertLine(text) {
  const at = editor.selectionStart;
  const before = editor.value.slice(0, at);
  const prefix = before === '' || before.endsWith('\n') ? '' : '\n';
  editor.setRangeText(`${prefix}${text}\n`, at, editor.selectionEnd, 'end');
  editor.focus();
  edited();
}

async function loadExamples() {
  const examples = await (await fetch(new URL('./examples.json', import.meta.url))).json();
  const select = $('examples');
  for (const { name } of examples) select.append(new Option(name, name));
  select.onchange = () => {
    const chosen = examples.find((e) => e.name === select.value);
    if (!chosen) return;
    editor.value = chosen.script;
    updateGutter();
    saveToAddress();
    draw();
    select.value = chosen.name;
  };
  return examples;
}

function download() {
  pngRequest = (bytes) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    link.download = 'pendril.png';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  };
  send({ id: -1, script: editor.value, png: effectiveZoom(state.picture ?? { width: 1, height: 1 }) });
}

async function share() {
  const field = $('share-link');
  field.value = '';
  await saveToAddress();
  field.hidden = false;
  field.value = location.href;
  field.select();
  navigator.clipboard?.writeText(location.href).then(() => showStatus('link copied'), () => {});
}

function setZoom(value) {
  state.zoom = Math.min(16, Math.max(1, Math.round(Number(value)) || 1));
  zoomInput.value = String(state.zoom);
  $('zoom-value').textContent = String(state.zoom);
  paint();
}

// ---- start -----------------------------------------------------------------

startWorker();
editor.addEventListener('input', edited);
editor.addEventListener('scroll', () => { gutter.scrollTop = editor.scrollTop; });
canvas.addEventListener('mousemove', inspect);
// Ctrl and the wheel over the picture zoom it, as in image viewers.
canvas.addEventListener('wheel', (event) => {
  if (!event.ctrlKey) return;
  event.preventDefault();
  setZoom(state.zoom + (event.deltaY < 0 ? 1 : -1));
}, { passive: false });
$('error').addEventListener('click', () => goToLine(state.errorLine));
zoomInput.addEventListener('input', () => setZoom(zoomInput.value));
$('download').onclick = download;
$('share').onclick = share;
window.addEventListener('hashchange', async () => {
  const script = await scriptFromAddress();
  if (script !== null && script !== editor.value) {
    editor.value = script;
    updateGutter();
    draw();
  }
});
const examples = await loadExamples();
const shared = await scriptFromAddress();
editor.value = shared ?? examples.find((e) => e.name === 'tester-line')?.script ?? examples[0]?.script ?? '';
if (shared === null && examples.length) $('examples').value = examples.find((e) => e.name === 'tester-line') ? 'tester-line' : examples[0].name;
updateGutter();
setZoom(state.zoom);
draw();
