// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core's four calls as the page makes them (binding.cpp says what each takes and gives),
// added at link time to the loader's module, whose memory and exported functions they use. Each
// text goes through the core's memory as a 32-bit little-endian length and its UTF-8 bytes; a
// length of 0xffffffff stands for null, and counts go as a length with no bytes.

const NULL_TEXT = 0xffffffff;
const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();

// Writes the call's texts where the core asks for them.
function writeRequest(texts) {
  const encoded = texts.map((text) => utf8Encoder.encode(text));
  let at = _madvik_request(encoded.reduce((size, bytes) => size + 4 + bytes.length, 0));
  // Taken after the request, which may have grown the memory.
  const view = new DataView(HEAPU8.buffer);
  for (const bytes of encoded) {
    view.setUint32(at, bytes.length, true);
    HEAPU8.set(bytes, at + 4);
    at += 4 + bytes.length;
  }
}

// The core's answer, read in order.
function answerReader() {
  let at = _madvik_answer();
  const end = at + _madvik_answer_size();
  const view = new DataView(HEAPU8.buffer);
  const count = () => {
    const value = view.getUint32(at, true);
    at += 4;
    return value;
  };
  const text = () => {
    const length = count();
    if (length === NULL_TEXT) return null;
    const bytes = HEAPU8.subarray(at, at + length);
    at += length;
    return utf8Decoder.decode(bytes);
  };
  return { empty: at === end, count, text };
}

// The fields' texts as pairs of a role and its text; what is not a text is left out, and the
// core then takes the field as empty.
function fieldPairs(fields) {
  return Object.entries(fields ?? {}).filter(([, text]) => typeof text === "string").flat();
}

// What the core answers for a command: null for none, else the change it makes.
function readChange() {
  const answer = answerReader();
  if (answer.empty) return null;
  const fields = {};
  for (let left = answer.count(); left > 0; --left) {
    const role = answer.text();
    const text = answer.text();
    if (text !== null) fields[role] = text;
  }
  const lines = Array.from({ length: answer.count() }, () => answer.text());
  const boxText = answer.text();
  const announcement = answer.text();
  const link = answer.text();
  const close = answer.count() === 1;
  return { fields, lines, boxText, announcement, link, close };
}

Module["useRegionalText"] = (text) => {
  writeRequest([String(text)]);
  _madvik_use_regional_text();
  return answerReader().text();
};

Module["perform"] = (role, fields) => {
  writeRequest([String(role), ...fieldPairs(fields)]);
  _madvik_perform();
  return readChange();
};

Module["performKey"] = (buttonRole, key, fields) => {
  writeRequest([String(buttonRole), String(key), ...fieldPairs(fields)]);
  _madvik_perform_key();
  return readChange();
};

Module["applicationTitle"] = (address) => {
  writeRequest([String(address)]);
  _madvik_application_title();
  return answerReader().text();
};
