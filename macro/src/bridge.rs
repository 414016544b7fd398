//! The token bridge. The input stream goes to the engine as bytes, one span per
//! token kept here in a table; the engine's answer comes back in the same
//! form and is rebuilt with those spans. The byte format is described at the
//! top of `core/src/derive/bridge.h` (in this crate).

use std::os::raw::c_int;

use proc_macro::{
    token_stream, Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree,
};

/// The derives, with the values of the engine's C interface.
#[allow(clippy::enum_variant_names)] // named after the traits they derive
#[derive(Clone, Copy)]
#[repr(i32)]
pub enum Derive {
    FromMeta = 0,
    FromMetaItem = 1,
    FromAttributes = 2,
    FromDeriveInput = 3,
    FromField = 4,
    FromTypeParam = 5,
    FromVariant = 6,
}

const MAGIC: &[u8; 4] = b"TVLN";
const VERSION: u32 = 1;
const HEADER_LEN: usize = 16;
const CALL_SITE: u32 = u32::MAX;
/// Set on an index in the answer: located at that input span, resolved at the
/// call site.
const RESOLVED_AT_CALL_SITE: u32 = 1 << 31;
/// Set on an index in the answer: located at that input span, resolved at the
/// mixed site.
const RESOLVED_AT_MIXED_SITE: u32 = 1 << 30;
/// Span tables stay below this size, so that a flagged index is never the
/// call site.
const MAX_SPANS: usize = (1 << 30) - 1;

const IDENT: u8 = 0;
const PUNCT: u8 = 1;
const LITERAL: u8 = 2;
const GROUP: u8 = 3;

const STATUS_TOKENS: c_int = 0;
const STATUS_PANIC: c_int = 1;

#[repr(C)]
struct Buffer {
    data: *mut u8,
    len: usize,
}

extern "C" {
    fn tavelin_derive(kind: c_int, input: *const u8, input_len: usize, out: *mut Buffer) -> c_int;
    fn tavelin_buffer_free(buffer: Buffer);
}

/// Runs one derive in the engine.
pub fn expand(derive: Derive, input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let bytes = encode(input, &mut spans);
    let answer = Answer::call(derive, &bytes);
    match answer.status {
        STATUS_TOKENS => decode(answer.bytes(), &spans),
        STATUS_PANIC if answer.bytes().is_empty() => {
            panic!("tavelin: the engine failed and could not say why (out of memory)")
        }
        STATUS_PANIC => panic!("{}", String::from_utf8_lossy(answer.bytes())),
        status => panic!("tavelin: the engine answered with unknown status {status}"),
    }
}

/// The engine's answer, freed by the engine's allocator when dropped (also
/// while a panic unwinds).
struct Answer {
    status: c_int,
    buffer: Buffer,
}

impl Answer {
    fn call(derive: Derive, input: &[u8]) -> Self {
        let mut buffer = Buffer {
            data: std::ptr::null_mut(),
            len: 0,
        };
        // SAFETY: `input` is valid for `input.len()` bytes during the call and
        // `buffer` is a valid place for the answer; the engine never unwinds.
        let status =
            unsafe { tavelin_derive(derive as c_int, input.as_ptr(), input.len(), &mut buffer) };
        Answer { status, buffer }
    }

    fn bytes(&self) -> &[u8] {
        if self.buffer.data.is_null() {
            return &[];
        }
        // SAFETY: the engine hands over `len` initialised bytes at `data`, which
        // stay allocated until `drop`.
        unsafe { std::slice::from_raw_parts(self.buffer.data, self.buffer.len) }
    }
}

impl Drop for Answer {
    fn drop(&mut self) {
        let buffer = Buffer {
            data: std::mem::replace(&mut self.buffer.data, std::ptr::null_mut()),
            len: self.buffer.len,
        };
        // SAFETY: the buffer came from `tavelin_derive` and is freed once.
        unsafe { tavelin_buffer_free(buffer) }
    }
}

fn to_u32(n: usize, what: &str) -> u32 {
    u32::try_from(n).unwrap_or_else(|_| panic!("tavelin: {what} too large for the token bridge"))
}

fn put_u32(out: &mut Vec<u8>, v: u32) {
    out.extend_from_slice(&v.to_le_bytes());
}

fn patch_u32(out: &mut [u8], at: usize, v: u32) {
    out[at..at + 4].copy_from_slice(&v.to_le_bytes());
}

fn put_text(out: &mut Vec<u8>, text: &str) {
    put_u32(out, to_u32(text.len(), "a token"));
    out.extend_from_slice(text.as_bytes());
}

fn put_span(out: &mut Vec<u8>, spans: &mut Vec<Span>, span: Span) {
    if spans.len() >= MAX_SPANS {
        panic!("tavelin: the span table is too large for the token bridge");
    }
    let index = to_u32(spans.len(), "the span table");
    spans.push(span);
    put_u32(out, index);
}

fn delimiter_byte(d: Delimiter) -> u8 {
    match d {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

/// Writes the input in prefix order, one walk with an explicit stack of the
/// open groups.
pub(crate) fn encode(input: TokenStream, spans: &mut Vec<Span>) -> Vec<u8> {
    let mut out = Vec::with_capacity(256);
    out.extend_from_slice(MAGIC);
    put_u32(&mut out, VERSION);
    put_u32(&mut out, 0); // span-table size, known at the end
    put_u32(&mut out, 0); // entry count, likewise

    // Per open group: the rest of its parent, where its length goes and the
    // entry count at its start.
    let mut open: Vec<(token_stream::IntoIter, usize, usize)> = Vec::new();
    let mut trees = input.into_iter();
    let mut entries = 0usize;
    loop {
        let Some(tree) = trees.next() else {
            let Some((parent, len_at, first)) = open.pop() else {
                break;
            };
            patch_u32(&mut out, len_at, to_u32(entries - first, "a group"));
            trees = parent;
            continue;
        };
        entries += 1;
        match tree {
            TokenTree::Ident(ident) => {
                out.push(IDENT);
                put_span(&mut out, spans, ident.span());
                let text = ident.to_string();
                match text.strip_prefix("r#") {
                    Some(bare) => {
                        out.push(1);
                        put_text(&mut out, bare);
                    }
                    None => {
                        out.push(0);
                        put_text(&mut out, &text);
                    }
                }
            }
            TokenTree::Punct(punct) => {
                out.push(PUNCT);
                put_span(&mut out, spans, punct.span());
                out.push(u8::try_from(punct.as_char()).expect("punct characters are ASCII"));
                out.push(match punct.spacing() {
                    Spacing::Alone => 0,
                    Spacing::Joint => 1,
                });
            }
            TokenTree::Literal(literal) => {
                out.push(LITERAL);
                put_span(&mut out, spans, literal.span());
                put_text(&mut out, &literal.to_string());
            }
            TokenTree::Group(group) => {
                out.push(GROUP);
                put_span(&mut out, spans, group.span());
                out.push(delimiter_byte(group.delimiter()));
                put_span(&mut out, spans, group.span_close());
                let len_at = out.len();
                put_u32(&mut out, 0);
                let inner = group.stream().into_iter();
                open.push((std::mem::replace(&mut trees, inner), len_at, entries));
            }
        }
    }
    patch_u32(&mut out, 8, to_u32(spans.len(), "the span table"));
    patch_u32(&mut out, 12, to_u32(entries, "the token stream"));
    out
}

#[track_caller]
fn malformed(what: impl std::fmt::Display) -> ! {
    panic!("tavelin: malformed answer from the engine: {what}")
}

struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Reader<'a> {
    fn take(&mut self, n: usize) -> &'a [u8] {
        if self.bytes.len() - self.pos < n {
            malformed(format_args!("truncated at byte {}", self.pos));
        }
        let taken = &self.bytes[self.pos..self.pos + n];
        self.pos += n;
        taken
    }

    fn u8(&mut self) -> u8 {
        self.take(1)[0]
    }

    fn u32(&mut self) -> u32 {
        let b = self.take(4);
        u32::from_le_bytes([b[0], b[1], b[2], b[3]])
    }

    fn text(&mut self) -> &'a str {
        let len = self.u32() as usize;
        let at = self.pos;
        std::str::from_utf8(self.take(len))
            .unwrap_or_else(|_| malformed(format_args!("text at byte {at} is not UTF-8")))
    }
}

/// A group being rebuilt: its delimiter and span, the trees read so far, and
/// the entry index at which it ends.
struct Open {
    delimiter: Delimiter,
    span: Span,
    trees: Vec<TokenTree>,
    end: u64,
}

impl Open {
    fn close(self) -> TokenTree {
        let mut group = Group::new(self.delimiter, self.trees.into_iter().collect());
        group.set_span(self.span);
        TokenTree::Group(group)
    }
}

/// Rebuilds the engine's answer with the spans of the input.
pub(crate) fn decode(bytes: &[u8], spans: &[Span]) -> TokenStream {
    if bytes.len() < HEADER_LEN || &bytes[..4] != MAGIC {
        malformed("bad header");
    }
    let mut r = Reader { bytes, pos: 4 };
    let version = r.u32();
    if version != VERSION {
        malformed(format_args!("version {version}"));
    }
    let span_count = r.u32();
    if span_count as usize != spans.len() {
        malformed(format_args!(
            "span table of {span_count} entries, the input had {}",
            spans.len()
        ));
    }
    let count = u64::from(r.u32());
    let span_at = |index: u32| -> Span {
        if index == CALL_SITE {
            return Span::call_site();
        }
        let at = (index & !(RESOLVED_AT_CALL_SITE | RESOLVED_AT_MIXED_SITE)) as usize;
        let span = *spans
            .get(at)
            .unwrap_or_else(|| malformed(format_args!("span index {index} out of range")));
        if index & RESOLVED_AT_CALL_SITE != 0 {
            // The generator's own names point at a user's token without
            // taking its hygiene.
            Span::call_site().located_at(span)
        } else if index & RESOLVED_AT_MIXED_SITE != 0 {
            // The generated locals named after fields, out of reach of the
            // user's paths of the same name.
            Span::mixed_site().located_at(span)
        } else {
            span
        }
    };

    // The bottom entry stands for the whole stream and is never closed.
    let mut open = vec![Open {
        delimiter: Delimiter::None,
        span: Span::call_site(),
        trees: Vec::new(),
        end: count,
    }];
    for i in 0..count {
        close_groups(&mut open, i);
        let kind = r.u8();
        let span = span_at(r.u32());
        let tree = match kind {
            IDENT => {
                let raw = r.u8();
                let text = r.text();
                TokenTree::Ident(match raw {
                    0 => Ident::new(text, span),
                    1 => Ident::new_raw(text, span),
                    _ => malformed(format_args!("raw flag {raw}")),
                })
            }
            PUNCT => {
                let ch = char::from(r.u8());
                let spacing = match r.u8() {
                    0 => Spacing::Alone,
                    1 => Spacing::Joint,
                    s => malformed(format_args!("spacing {s}")),
                };
                if !"=<>!~+-*/%^&|@.,;:#$?'".contains(ch) {
                    malformed(format_args!("punct character {ch:?}"));
                }
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(span);
                TokenTree::Punct(punct)
            }
            LITERAL => {
                let text = r.text();
                let mut literal: Literal = text.parse().unwrap_or_else(|_| {
                    panic!("tavelin: the engine produced a literal the compiler refuses: {text}")
                });
                literal.set_span(span);
                TokenTree::Literal(literal)
            }
            GROUP => {
                let delimiter = match r.u8() {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    3 => Delimiter::None,
                    d => malformed(format_args!("delimiter {d}")),
                };
                // A group's span is set whole; the close span only matters to
                // the engine's reading of the input.
                span_at(r.u32());
                let end = i + 1 + u64::from(r.u32());
                if end > open.last().expect("the stream's own entry").end {
                    malformed(format_args!("group at entry {i} overruns its parent"));
                }
                open.push(Open {
                    delimiter,
                    span,
                    trees: Vec::new(),
                    end,
                });
                continue;
            }
            k => malformed(format_args!("token kind {k}")),
        };
        open.last_mut()
            .expect("the stream's own entry")
            .trees
            .push(tree);
    }
    close_groups(&mut open, count);
    if r.pos != bytes.len() {
        malformed("bytes after the last entry");
    }
    let stream = open.pop().expect("the stream's own entry");
    stream.trees.into_iter().collect()
}

/// Before entry `i`: closes the groups that end there into their parents.
fn close_groups(open: &mut Vec<Open>, i: u64) {
    while open.len() > 1 && open.last().is_some_and(|g| g.end == i) {
        let group = open.pop().expect("checked above").close();
        open.last_mut()
            .expect("the stream's own entry")
            .trees
            .push(group);
    }
}
