// Just enough of PNG to look at a screenshot: 8-bit RGB or RGBA, not interlaced (what
// Chromium writes). Returns { width, height, pixels } with pixels as RGBA bytes.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((b, i) => buffer[i] === b)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('PNG of a kind this reader does not take');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) unfilter(raw, y * (stride + 1), rows, y * stride, stride, channels, y > 0);
  const pixels = Buffer.alloc(width * height * 4);
  for (let i = 0, o = 0; i < rows.length; i += channels, o += 4) {
    pixels[o] = rows[i];
    pixels[o + 1] = rows[i + 1];
    pixels[o + 2] = rows[i + 2];
    pixels[o + 3] = channels === 4 ? rows[i + 3] : 255;
  }
  return { width, height, pixels };
}

// One row: the filter byte at raw[from], then `stride` bytes, into out[to...].
function unfilter(raw, from, out, to, stride, bpp, hasAbove) {
  const filter = raw[from];
  for (let x = 0; x < stride; ++x) {
    const value = raw[from + 1 + x];
    const left = x >= bpp ? out[to + x - bpp] : 0;
    const up = hasAbove ? out[to + x - stride] : 0;
    const upLeft = hasAbove && x >= bpp ? out[to + x - stride - bpp] : 0;
    let predicted = 0;
    if (filter === 1) predicted = left;
    else if (filter === 2) predicted = up;
    else if (filter === 3) predicted = (left + up) >> 1;
    else if (filter === 4) predicted = paeth(left, up, upLeft);
    else if (filter !== 0) throw new Error(`PNG row filter ${filter}`);
    out[to + x] = (value + predicted) & 0xff;
  }
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
