/*
 * Pins the byte format that carries token streams across the bridge. Streams are encoded and
 * decoded back, encoder output is compared with bytes built by hand, and broken input is fed to
 * decode_buffer, encode_buffer and the C entry tavelin_derive. A buffer is a 16-byte header
 * followed by a flat run of entries, in which a group states how many of the entries after it are
 * its contents. The span count given to encode_buffer must exceed every table index the stream
 * uses, or the encoder refuses it.
 */
#include "derive/bridge_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/token.h"
#include "tavelin.h"

namespace tavelin::derive {
namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::Token;
using syntax::TokenKind;
using syntax::TokenStream;

constexpr uint32_t kCallSite = Span::kCallSite;

// Writes buffers byte by byte, so the tests pin the format independently of
// the encoder.
struct Bytes {
  std::vector<uint8_t> b;

  Bytes& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& u32(uint32_t v) {
    // Lowest byte first: 0x01020304 is written as 04 03 02 01, whatever the host's own byte order.
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(v >> s));
    return *this;
  }
  Bytes& raw(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // The length counts bytes, not characters: `é` is written as 2 followed by its two UTF-8 bytes.
  Bytes& text(std::string_view s) { return u32(static_cast<uint32_t>(s.size())).raw(s); }

  // Four fields of 4 bytes each: the magic, the version, the size of the span table and the number
  // of entries. The first entry thus starts at byte 16.
  static Bytes header(uint32_t spans, uint32_t count, uint32_t version = 1) {
    Bytes x;
    x.raw("TVLN").u32(version).u32(spans).u32(count);
    return x;
  }
  // Takes 10 bytes plus the text: one for the kind, four for the span, one for the raw flag and
  // four for the length.
  Bytes& ident(std::string_view s, uint32_t span = kCallSite, uint8_t raw_flag = 0) {
    return u8(0).u32(span).u8(raw_flag).text(s);
  }
  // A fixed 7 bytes, as there is no text and no length.
  Bytes& punct(uint8_t c, uint8_t spacing = 0, uint32_t span = kCallSite) { return u8(1).u32(span).u8(c).u8(spacing); }
  Bytes& literal(std::string_view s, uint32_t span = kCallSite) { return u8(2).u32(span).text(s); }
  // Takes 14 bytes, with the closing span after the delimiter. len counts entries, not bytes, and
  // includes those nested deeper; the contents follow as ordinary entries with no end marker.
  Bytes& group(uint8_t delimiter, uint32_t len, uint32_t span = kCallSite, uint32_t close = kCallSite) {
    return u8(3).u32(span).u8(delimiter).u32(close).u32(len);
  }
};

// Gives the message, or an empty string when the buffer decodes, so a test can expect success by
// comparing with "". It decodes as input, not as an answer, which matters for located spans.
std::string decode_error(const std::vector<uint8_t>& bytes) {
  auto r = decode_buffer(bytes);
  if (auto* e = std::get_if<BridgeError>(&r)) return e->message;
  return "";
}

// Close spans that differ from the open ones, as the compiler gives them.
TokenStream with_close(const TokenStream& s, std::vector<std::pair<size_t, uint32_t>> closes) {
  // The copies keep each group's len, so pushing the entries back one by one rebuilds the nesting
  // without open_group. Each `at` is a flat entry index, as open_group returns it.
  std::vector<Token> tokens(s.tokens().begin(), s.tokens().end());
  for (auto [at, span] : closes) tokens[at].close = Span::at(span);
  TokenStream out;
  for (auto& t : tokens) out.push(std::move(t));
  return out;
}

// Returns void because ASSERT_EQ returns from the function it is in. A size mismatch therefore
// stops here, before the loop could index b out of range, but the calling test goes on.
void expect_same_entries(const TokenStream& a, const TokenStream& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const Token& x = a.tokens()[i];
    const Token& y = b.tokens()[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.span.index, y.span.index);
    switch (x.kind) {
      case TokenKind::Ident:
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.raw, y.raw);
        break;
      case TokenKind::Punct:
        EXPECT_EQ(x.ch, y.ch);
        EXPECT_EQ(x.spacing, y.spacing);
        break;
      case TokenKind::Literal: EXPECT_EQ(x.text, y.text); break;
      case TokenKind::Group:
        EXPECT_EQ(x.delimiter, y.delimiter);
        EXPECT_EQ(x.close.index, y.close.index);
        EXPECT_EQ(x.len, y.len);
        break;
    }
  }
}

// `pub struct r#type<'a> { f: [&'a str; 2usize], g: («"gr\u{fc}n é"» {}) }`,
// «» being the invisible delimiter, with table and call-site spans and close
// spans apart from the open ones.
TokenStream every_kind() {
  TokenStream s;
  s.push_ident("pub", Span::at(0));
  s.push_ident("struct", Span::at(1));
  s.push_ident("type", Span::at(2), /*raw=*/true);
  s.push_punct('<', Spacing::Alone, Span::at(3));
  s.push_punct('\'', Spacing::Joint, Span::at(4));
  s.push_ident("a", Span::at(5));
  s.push_punct('>', Spacing::Alone);
  // open_group gives the index of the group's entry, which close_group needs to settle its len.
  // Inner groups must be closed before outer ones for the nesting to come out right.
  size_t body = s.open_group(Delimiter::Brace, Span::at(6));
  s.push_ident("f", Span::at(7));
  s.push_punct(':', Spacing::Alone);
  size_t arr = s.open_group(Delimiter::Bracket, Span::at(8));
  s.push_punct('&', Spacing::Joint);
  s.push_punct('\'', Spacing::Joint);
  s.push_ident("a");
  s.push_ident("str");
  s.push_punct(';');
  s.push_literal("2usize", Span::at(9));
  s.close_group(arr);
  s.push_punct(',', Spacing::Alone, Span::at(10));
  s.push_ident("g");
  s.push_punct(':');
  size_t paren = s.open_group(Delimiter::Parenthesis);
  size_t none = s.open_group(Delimiter::None, Span::at(11));
  s.push_literal("\"gr\\u{fc}n \xc3\xa9\"");
  s.close_group(none);
  size_t empty = s.open_group(Delimiter::Brace);
  s.close_group(empty);
  s.close_group(paren);
  s.close_group(body);
  // The largest index in the stream is the 13 given here, so the smallest span table that fits has
  // 14 entries.
  return with_close(s, {{body, 12}, {arr, 13}});
}

TEST(Bridge, RoundTripKeepsEveryKindSpacingDelimiterAndSpan) {
  TokenStream s = every_kind();
  auto encoded = encode_buffer(s, 14);
  // The text after << is evaluated just when the assertion fails, so taking the error alternative
  // there does not throw on success.
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(encoded)) << std::get<BridgeError>(encoded).message;
  auto decoded = decode_buffer(std::get<std::vector<uint8_t>>(encoded));
  ASSERT_TRUE(std::holds_alternative<DecodedBuffer>(decoded)) << std::get<BridgeError>(decoded).message;
  const auto& d = std::get<DecodedBuffer>(decoded);
  EXPECT_EQ(d.span_count, 14u);
  expect_same_entries(d.tokens, s);
  // The decoded groups nest as the cursor expects.
  auto c = d.tokens.cursor();
  int trees = 0;
  // next steps over a whole group, so the loop counts top-level trees: three words, `<`, `'`, `a`,
  // `>` and the brace group make 8.
  for (; !c.eof(); c = c.next()) ++trees;
  EXPECT_EQ(trees, 8);
}

// Large answers whose texts the encoder copies from its cache, reads from
// the token when long, or leaves to the full check (raw and non-ASCII), in
// runs early, late and between, all come back as they went.
TEST(Bridge, LargeAnswersRoundTrip) {
  // Five entries a round, so n = 20000 gives 100000 entries. The name carries a located span,
  // which the input direction refuses, and all indexes stay below 7.
  auto shorts = [](TokenStream& s, int n) {
    for (int i = 0; i < n; ++i) {
      size_t g = s.open_group(Delimiter::Parenthesis, Span::at(i % 7));
      s.push_ident("f" + std::to_string(i), Span::located_at(Span::at(i % 5)));
      s.push_punct(':', Spacing::Joint);
      s.push_punct(':');
      s.push_literal(std::to_string(i));
      s.close_group(g);
    }
  };
  // The counter at the end makes each text differ while its long beginning stays the same, so a
  // lookup that compared just a prefix would be caught.
  auto longs = [](TokenStream& s, int n) {
    for (int i = 0; i < n; ++i) {
      s.push_ident(std::string(150, 'a') + std::to_string(i), Span::at(i % 7));
      s.push_literal("\"" + std::string(100, 'x') + std::to_string(i) + "\"");
    }
  };
  struct Case {
    const char* name;
    TokenStream stream;
  };
  auto with = [](auto build) {
    TokenStream s;
    build(s);
    return s;
  };
  std::vector<Case> cases = {
      {"short entries only", with([&](TokenStream& s) { shorts(s, 20000); })},
      {"long texts first", with([&](TokenStream& s) {
         longs(s, 2000);
         shorts(s, 20000);
       })},
      {"long texts last", with([&](TokenStream& s) {
         shorts(s, 20000);
         longs(s, 2000);
       })},
      {"long texts between", with([&](TokenStream& s) {
         shorts(s, 5000);
         longs(s, 500);
         shorts(s, 5000);
       })},
      {"raw and non-ASCII texts", with([&](TokenStream& s) {
         for (int i = 0; i < 5000; ++i) {
           s.push_ident("type", Span::at(i % 7), /*raw=*/true);
           s.push_literal("\"gr\xc3\xbcn" + std::to_string(i) + "\"");
           s.push_punct(',');
         }
       })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto encoded = encode_buffer(c.stream, 7);
    ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(encoded)) << std::get<BridgeError>(encoded).message;
    // Read as an answer, since the located spans from shorts would be refused in the input
    // direction.
    auto decoded = decode_buffer(std::get<std::vector<uint8_t>>(encoded), Direction::Answer);
    ASSERT_TRUE(std::holds_alternative<DecodedBuffer>(decoded)) << std::get<BridgeError>(decoded).message;
    expect_same_entries(std::get<DecodedBuffer>(decoded).tokens, c.stream);
  }
}

TEST(Bridge, EmptyStreamRoundTrips) {
  auto encoded = encode_buffer(TokenStream{}, 0);
  const auto& bytes = std::get<std::vector<uint8_t>>(encoded);
  EXPECT_EQ(bytes, Bytes::header(0, 0).b);
  auto decoded = decode_buffer(bytes);
  EXPECT_TRUE(std::get<DecodedBuffer>(decoded).tokens.empty());
}

// The exact bytes, which the Rust side writes and reads by the same layout.
TEST(Bridge, EncoderWritesTheDocumentedLayout) {
  TokenStream s;
  s.push_ident("r", Span::at(1), true);
  size_t g = s.open_group(Delimiter::Bracket, Span::at(0));
  s.push_punct('#', Spacing::Joint);
  s.push_literal("1", Span::at(2));
  s.close_group(g);
  s = with_close(s, {{g, 2}});

  Bytes want = Bytes::header(3, 4);
  // The group is delimiter 2 (bracket) with 2 entries, opening at span 0 and closing at span 2.
  // Its contents follow directly, and the 4 in the header counts them as well.
  want.ident("r", 1, 1).group(2, 2, 0, 2).punct('#', 1).literal("1", 2);
  auto encoded = encode_buffer(s, 3);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(encoded), want.b);
}

// Texts on both sides of the length the encoder copies from its cache, each
// seen twice, as identifiers (some raw) and literals (some non-ASCII): every
// entry holds its own text and nothing of the one before.
TEST(Bridge, EncoderWritesTextsOfEveryLengthWhole) {
  TokenStream s;
  Bytes want;
  uint32_t count = 0;
  // The second round repeats every text, so anything the encoder remembered from the first is put
  // to use; the bytes wanted stay the same.
  for (int round = 0; round < 2; ++round) {
    for (size_t n = 1; n <= 40; ++n) {
      // n = 3 gives `ddd` and the literal "xxxé", 7 bytes long with its quotes; n = 5 gives a raw
      // `fffff`.
      std::string word(n, static_cast<char>('a' + n % 26));
      bool raw = n % 5 == 0;
      std::string literal = "\"" + std::string(n, 'x') + (n % 3 == 0 ? "\u00e9\"" : "\"");
      s.push_ident(word, Span::at(static_cast<uint32_t>(n)), raw);
      s.push_literal(literal);
      want.ident(word, static_cast<uint32_t>(n), raw ? 1 : 0).literal(literal);
      count += 2;
    }
  }
  // The header is made last, when count is known: 2 rounds of 40 lengths with 2 entries each make
  // 160. The largest span index is 40, hence 41 spans.
  Bytes header = Bytes::header(41, count);
  header.b.insert(header.b.end(), want.b.begin(), want.b.end());
  auto encoded = encode_buffer(s, 41);
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(encoded)) << std::get<BridgeError>(encoded).message;
  EXPECT_EQ(std::get<std::vector<uint8_t>>(encoded), header.b);
}

// A span located at an input token but resolved at the call site is that
// token's index with the high bit set, one resolved at the mixed site has the
// next bit set; the call site stays the call site.
TEST(Bridge, EncoderWritesLocatedSpansWithTheHighBit) {
  TokenStream s;
  s.push_ident("__inner", Span::located_at(Span::at(2)));
  size_t g = s.open_group(Delimiter::Parenthesis, Span::located_at(Span::at(0)));
  s.push_punct(',', Spacing::Alone, Span::located_at(Span::call_site()));
  s.close_group(g, Span::located_at(Span::at(1)));
  s.push_ident("name", Span::mixed_at(Span::at(1)));
  s.push_ident("other", Span::mixed_at(Span::call_site()));

  Bytes want = Bytes::header(3, 5);
  // 0x80000002 is index 2 with the high bit set, and 0x80000000 is index 0 with it, so a located
  // index 0 stays distinct from a plain 0.
  want.ident("__inner", 0x80000002u).group(0, 1, 0x80000000u, 0x80000001u).punct(',', 0, kCallSite);
  want.ident("name", 0x40000001u).ident("other", kCallSite);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(encode_buffer(s, 3)), want.b);
  // In memory a marked span keeps both facts: location() gives back the plain input span, and the
  // two resolves queries tell located from mixed.
  EXPECT_EQ(Span::located_at(Span::at(2)).location(), Span::at(2));
  EXPECT_TRUE(Span::located_at(Span::at(2)).resolves_at_call_site());
  EXPECT_FALSE(Span::at(2).resolves_at_call_site());
  EXPECT_EQ(Span::mixed_at(Span::at(2)).location(), Span::at(2));
  EXPECT_TRUE(Span::mixed_at(Span::at(2)).resolves_at_mixed_site());
  EXPECT_FALSE(Span::mixed_at(Span::at(2)).resolves_at_call_site());
  EXPECT_FALSE(Span::located_at(Span::at(2)).resolves_at_mixed_site());
}

// error is a fragment, not always the whole message, as both tests that use the table search for
// it.
struct MalformedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;
};

std::vector<MalformedCase> malformed_cases() {
  // It claims 4294967295 entries and holds none, so the buffer ends inside entry 0 just as it does
  // with a count of 1.
  std::vector<uint8_t> big_header = Bytes::header(0, 0xFFFFFFFFu).b;
  // Byte positions in the messages count from the start of the buffer. After the 16-byte header, a
  // 7-byte punct puts entry 1 at byte 23 and a 14-byte group puts it at byte 30.
  return {
      {"empty", {}, "the header needs 16 bytes, the buffer has 0"},
      {"short header", {'T', 'V', 'L'}, "the header needs 16 bytes, the buffer has 3"},
      {"bad magic", Bytes().raw("TVLX").u32(1).u32(0).u32(0).b, "bad magic"},
      {"version", Bytes::header(0, 0, 2).b, "unsupported version 2 (this engine reads version 1)"},
      {"no entries after header", Bytes::header(0, 1).b, "entry 0 (byte 16): the buffer ends inside the entry"},
      {"huge count", big_header, "entry 0 (byte 16): the buffer ends inside the entry"},
      {"truncated text", Bytes::header(0, 1).u8(0).u32(kCallSite).u8(0).u32(10).raw("abc").b,
       "entry 0 (byte 16): the buffer ends inside the entry"},
      {"truncated group", Bytes::header(0, 1).u8(3).u32(kCallSite).u8(0).u32(kCallSite).b,
       "entry 0 (byte 16): the buffer ends inside the entry"},
      {"bad kind", Bytes::header(0, 2).punct(',').u8(4).u32(kCallSite).b, "entry 1 (byte 23): unknown token kind 4"},
      {"bad delimiter", Bytes::header(0, 1).group(4, 0).b, "entry 0 (byte 16): unknown delimiter 4"},
      {"punct letter", Bytes::header(0, 1).punct('a').b,
       "entry 0 (byte 16): punct character 0x61 is not Rust punctuation"},
      {"punct nul", Bytes::header(0, 1).punct(0).b, "punct character 0x00 is not Rust punctuation"},
      {"punct bracket", Bytes::header(0, 1).punct('(').b, "punct character 0x28 is not Rust punctuation"},
      {"bad spacing", Bytes::header(0, 1).punct('+', 2).b, "spacing 2 is neither 0 (alone) nor 1 (joint)"},
      {"bad raw flag", Bytes::header(0, 1).ident("x", kCallSite, 2).b, "raw flag 2 is neither 0 nor 1"},
      {"group overruns parent", Bytes::header(0, 4).group(0, 1).group(1, 2).punct(',').punct(',').b,
       "entry 1 (byte 30): group of 2 entries runs past the end of its enclosing group"},
      {"group overruns stream", Bytes::header(0, 1).group(0, 1).b,
       "entry 0 (byte 16): group of 1 entries runs past the end of the stream"},
      {"group len wraps", Bytes::header(0, 1).group(0, 0xFFFFFFFFu).b,
       "group of 4294967295 entries runs past the end of the stream"},
      {"span out of range", Bytes::header(2, 1).ident("x", 2).b,
       "entry 0 (byte 16): span index 2 is out of range (the span table has 2 entries)"},
      {"span with empty table", Bytes::header(0, 1).literal("1", 0).b,
       "span index 0 is out of range (the span table has 0 entries)"},
      {"close span out of range", Bytes::header(1, 1).group(0, 0, 0, 1).b,
       "close span index 1 is out of range (the span table has 1 entries)"},
      // Only the answer may resolve a located span at the call site.
      {"located span in the input", Bytes::header(2, 1).ident("x", 0x80000000u).b,
       "entry 0 (byte 16): span index 2147483648 is out of range (the span table has 2 entries)"},
      {"located close span in the input", Bytes::header(1, 1).group(0, 0, 0, 0x80000000u).b,
       "close span index 2147483648 is out of range"},
      {"mixed-site span in the input", Bytes::header(2, 1).ident("x", 0x40000000u).b,
       "entry 0 (byte 16): span index 1073741824 is out of range (the span table has 2 entries)"},
      {"span table too large", Bytes::header(0x40000000u, 0).b,
       "a span table of 1073741824 entries is more than the bridge allows"},
      {"empty identifier", Bytes::header(0, 1).ident("").b, "entry 0 (byte 16): empty identifier"},
      {"identifier invalid utf-8", Bytes::header(0, 1).ident("a\xff").b, "identifier is not valid UTF-8"},
      {"identifier with space", Bytes::header(0, 1).ident("a b").b, "`a b` is not an identifier"},
      {"identifier starting with digit", Bytes::header(0, 1).ident("1a").b, "`1a` is not an identifier"},
      {"identifier with r# prefix", Bytes::header(0, 1).ident("r#x").b, "`r#x` is not an identifier"},
      {"raw self", Bytes::header(0, 1).ident("self", kCallSite, 1).b, "`self` cannot be a raw identifier"},
      {"raw underscore", Bytes::header(0, 1).ident("_", kCallSite, 1).b, "`_` cannot be a raw identifier"},
      {"raw $crate", Bytes::header(0, 1).ident("$crate", kCallSite, 1).b, "`$crate` cannot be a raw identifier"},
      {"other $ word", Bytes::header(0, 1).ident("$crates").b, "`$crates` is not an identifier"},
      {"$ alone", Bytes::header(0, 1).ident("$").b, "`$` is not an identifier"},
      {"empty literal", Bytes::header(0, 1).literal("").b, "entry 0 (byte 16): empty literal"},
      {"literal overlong utf-8", Bytes::header(0, 1).literal("\"\xc0\x80\"").b, "literal text is not valid UTF-8"},
      {"literal surrogate", Bytes::header(0, 1).literal("\"\xed\xa0\x80\"").b, "literal text is not valid UTF-8"},
      {"literal cut sequence", Bytes::header(0, 1).literal("\"\xe2\x82").b, "literal text is not valid UTF-8"},
      {"literal past U+10FFFF", Bytes::header(0, 1).literal("\xf4\x90\x80\x80").b, "literal text is not valid UTF-8"},
      {"trailing bytes", Bytes::header(0, 1).punct(';').u8(0).u8(0).b, "2 bytes after the last entry"},
  };
}

TEST(Bridge, MalformedBuffersAreErrors) {
  for (const auto& c : malformed_cases()) {
    SCOPED_TRACE(c.name);
    std::string error = decode_error(c.bytes);
    // A buffer that decodes gives an empty string, in which no fragment is found, so unexpected
    // success fails too.
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(Bridge, ValidNonAsciiTextIsAccepted) {
  // The first name is 5 bytes long, so its entry takes 15 and the next one starts at byte 31.
  auto bytes = Bytes::header(0, 2).ident("\xc3\xa9t\xc3\xa9").ident("r#", kCallSite, 0).b;
  // `r#` is not an identifier; the non-ASCII one before it is.
  EXPECT_EQ(decode_error(bytes), "entry 1 (byte 31): `r#` is not an identifier");
  bytes = Bytes::header(0, 2).ident("\xc3\xa9t\xc3\xa9").literal("\"\xf0\x9f\xa6\x80\"").b;
  EXPECT_EQ(decode_error(bytes), "");
  // `_` passes as a plain identifier though it cannot be raw, and the keyword `fn` may be raw.
  bytes = Bytes::header(0, 2).ident("_").ident("fn", kCallSite, 1).b;
  EXPECT_EQ(decode_error(bytes), "");
}

TEST(Bridge, DollarCrateCrossesBothWays) {
  // `$crate::A` as a macro expansion hands it over.
  auto bytes = Bytes::header(3, 4).ident("$crate", 0).punct(':', 1, 1).punct(':', 0, 2).ident("A", kCallSite).b;
  auto r = decode_buffer(bytes);
  ASSERT_TRUE(std::holds_alternative<DecodedBuffer>(r)) << std::get<BridgeError>(r).message;
  const auto& tokens = std::get<DecodedBuffer>(r).tokens;
  EXPECT_EQ(tokens.tokens()[0].text, "$crate");
  // The `$` form is carried as a plain word; the raw flag with it would be refused.
  EXPECT_FALSE(tokens.tokens()[0].raw);
  auto again = encode_buffer(tokens, 3);
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(again));
  EXPECT_EQ(std::get<std::vector<uint8_t>>(again), bytes);
}

// Every cut and every single-byte change of a valid buffer either decodes or
// is an error; under the sanitizers this also shows no read goes out of bounds.
TEST(Bridge, NoPrefixOrByteFlipCrashes) {
  auto valid = std::get<std::vector<uint8_t>>(encode_buffer(every_kind(), 14));
  // n stops short of the full size, so each prefix lacks at least one byte that the header or its
  // entry count calls for, and must be refused.
  for (size_t n = 0; n < valid.size(); ++n) {
    std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(decode_error(cut), "") << "prefix of " << n << " bytes";
  }
  // 0x03 is the highest token kind and 0x04 an unknown one; 0x80 and 0xff are not valid UTF-8 by
  // themselves.
  const uint8_t flips[] = {0x00, 0x01, 0x03, 0x04, 0x7f, 0x80, 0xff};
  for (size_t i = 0; i < valid.size(); ++i) {
    for (uint8_t v : flips) {
      auto changed = valid;
      changed[i] = v;
      auto r = decode_buffer(changed);
      // Some changes still give a valid buffer, such as another letter in a name or another span
      // index in range.
      if (auto* d = std::get_if<DecodedBuffer>(&r)) {
        // What decodes must encode back to the same bytes.
        auto again = encode_buffer(d->tokens, d->span_count);
        // This holds as long as each stream has one encoding; a format with two spellings for the
        // same stream would fail here. The decoded span_count is passed back because the changed
        // byte may lie in it.
        EXPECT_EQ(std::get<std::vector<uint8_t>>(again), changed) << "byte " << i;
      }
    }
  }
}

TEST(Bridge, EncoderRefusesWhatTheOtherSideCouldNotRebuild) {
  struct Case {
    const char* name;
    TokenStream stream;
    uint32_t spans;
    const char* error;
  };
  auto with = [](auto build) {
    TokenStream s;
    build(s);
    return s;
  };
  std::vector<Case> cases = {
      {"span out of range", with([](TokenStream& s) { s.push_ident("x", Span::at(3)); }), 3,
       "entry 0: span index 3 is out of range (the span table has 3 entries)"},
      {"located span out of range", with([](TokenStream& s) { s.push_ident("x", Span::located_at(Span::at(3))); }), 3,
       "entry 0: span index 3 (resolved at the call site) is out of range (the span table has 3 entries)"},
      {"located close span out of range", with([](TokenStream& s) {
         size_t g = s.open_group(Delimiter::Brace);
         s.close_group(g, Span::located_at(Span::at(1)));
       }),
       1, "entry 0: close span index 1 (resolved at the call site) is out of range"},
      {"mixed-site span out of range", with([](TokenStream& s) { s.push_ident("x", Span::mixed_at(Span::at(3))); }), 3,
       "entry 0: span index 3 (resolved at the mixed site) is out of range (the span table has 3 entries)"},
      {"span table too large", TokenStream(), 0x40000000u, "a span table of more than 2^30-1 entries"},
      {"close span out of range", with([](TokenStream& s) {
         // The comma makes the faulty group entry 1, which shows that the message names the right
         // index.
         s.push_punct(',');
         Token g;
         g.kind = TokenKind::Group;
         g.close = Span::at(0);
         s.push(g);
       }),
       0, "entry 1: close span index 0 is out of range"},
      {"bad punct", with([](TokenStream& s) { s.push_punct('a'); }), 0, "punct character 0x61"},
      {"empty ident", with([](TokenStream& s) { s.push_ident(""); }), 0, "empty identifier"},
      {"raw crate", with([](TokenStream& s) { s.push_ident("crate", {}, true); }), 0,
       "`crate` cannot be a raw identifier"},
      {"empty literal", with([](TokenStream& s) { s.push_literal(""); }), 0, "empty literal"},
      // Identifiers already found plain do not vouch for a raw one, nor for
      // another text, however many came before.
      {"raw crate after a plain one", with([](TokenStream& s) {
         s.push_ident("crate");
         s.push_ident("crate", {}, true);
       }),
       0, "entry 1: `crate` cannot be a raw identifier"},
      {"bad ident after many plain ones", with([](TokenStream& s) {
         // The names fill entries 0 to 4999. The bad one starts like `field_1`, already accepted,
         // and differs after it.
         for (int i = 0; i < 5000; ++i) s.push_ident("field_" + std::to_string(i));
         s.push_ident("field_1 x");
       }),
       0, "entry 5000: `field_1 x` is not an identifier"},
      {"ident starting with digit", with([](TokenStream& s) { s.push_ident("1a"); }), 0, "`1a` is not an identifier"},
      {"ident with space", with([](TokenStream& s) { s.push_ident("a b"); }), 0, "`a b` is not an identifier"},
      {"ident invalid utf-8", with([](TokenStream& s) { s.push_ident("a\xff"); }), 0, "identifier is not valid UTF-8"},
      {"literal invalid utf-8", with([](TokenStream& s) { s.push_literal("\"\xff\""); }), 0,
       "literal text is not valid UTF-8"},
      {"group past end", with([](TokenStream& s) {
         // Pushed by hand, so that len can claim 2 entries while just one comma follows.
         Token g;
         g.kind = TokenKind::Group;
         g.len = 2;
         s.push(g);
         s.push_punct(',');
       }),
       0, "entry 0: group of 2 entries runs past the end of the stream"},
      {"group past its parent", with([](TokenStream& s) {
         // outer closes with the inner group as its one entry. The comma that the inner group
         // claims is inside the stream but outside outer, so it takes the check against the parent
         // to catch it.
         size_t outer = s.open_group(Delimiter::Brace);
         Token g;
         g.kind = TokenKind::Group;
         g.len = 1;
         s.push(g);
         s.close_group(outer);
         s.push_punct(',');
       }),
       0, "entry 1: group of 1 entries runs past the end of its enclosing group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = encode_buffer(c.stream, c.spans);
    // ASSERT rather than EXPECT, as the std::get below would throw on a successful encode.
    ASSERT_TRUE(std::holds_alternative<BridgeError>(r));
    EXPECT_NE(std::get<BridgeError>(r).message.find(c.error), std::string::npos) << std::get<BridgeError>(r).message;
  }
}

// The C entry.

struct Answer {
  int status;
  std::vector<uint8_t> bytes;
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

Answer call(int kind, const std::vector<uint8_t>& input) {
  // The odd starting length would show if tavelin_derive left out untouched: the copy below would
  // then run from null over 12345 bytes.
  tavelin_buffer out{nullptr, 12345};
  int status = tavelin_derive(kind, input.data(), input.size(), &out);
  // Copied before the free below, which ends the life of the bytes. The buffer goes back through
  // the library's own free function.
  Answer a{status, std::vector<uint8_t>(out.data, out.data + out.len)};
  tavelin_buffer_free(out);
  return a;
}

TEST(Entry, FromMetaItemAnswersItsFixedErrorAtTheCallSite) {
  TokenStream in;
  // The tokens are `struct S;`, a valid item whose spans 0 to 2 must not turn up in the answer.
  in.push_ident("struct", Span::at(0));
  in.push_ident("S", Span::at(1));
  in.push_punct(';', Spacing::Alone, Span::at(2));
  auto answer = call(TAVELIN_FROM_META_ITEM, std::get<std::vector<uint8_t>>(encode_buffer(in, 3)));
  ASSERT_EQ(answer.status, TAVELIN_TOKENS) << answer.text();
  // Decoding in the input direction is enough here: with every span at the call site, there is
  // none that needs the answer direction.
  auto decoded = decode_buffer(answer.bytes);
  ASSERT_TRUE(std::holds_alternative<DecodedBuffer>(decoded)) << std::get<BridgeError>(decoded).message;
  const auto& d = std::get<DecodedBuffer>(decoded);
  // The answer states the same span table size as the input, although none of its tokens refers to
  // the table.
  EXPECT_EQ(d.span_count, 3u);
  int messages = 0;
  for (const Token& t : d.tokens.tokens()) {
    EXPECT_TRUE(t.span.is_call_site());
    if (t.kind == TokenKind::Literal) {
      EXPECT_EQ(t.text, "\"tavelin::FromMetaItem has been replaced by tavelin::FromMeta\"");
      ++messages;
    }
  }
  EXPECT_EQ(messages, 1);
}

TEST(Entry, MalformedInputIsAPanicMessage) {
  for (const auto& c : malformed_cases()) {
    SCOPED_TRACE(c.name);
    auto answer = call(TAVELIN_FROM_META, c.bytes);
    EXPECT_EQ(answer.status, TAVELIN_PANIC);
    // rfind from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(answer.text().rfind("tavelin: malformed token buffer: ", 0), 0u) << answer.text();
    EXPECT_NE(answer.text().find(c.error), std::string::npos) << answer.text();
  }
  // These 17 bytes are enough for the header, so the refusal comes from the magic rather than from
  // the length.
  std::vector<uint8_t> garbage = {0xde, 0xad, 0xbe, 0xef, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  auto answer = call(TAVELIN_FROM_DERIVE_INPUT, garbage);
  EXPECT_EQ(answer.status, TAVELIN_PANIC);
  EXPECT_EQ(answer.text(), "tavelin: malformed token buffer: bad magic");
}

TEST(Entry, UnknownKindIsAPanicMessage) {
  auto valid = Bytes::header(0, 0).b;
  for (int kind : {-1, 7, 1000}) {
    auto answer = call(kind, valid);
    EXPECT_EQ(answer.status, TAVELIN_PANIC);
    EXPECT_EQ(answer.text(), "tavelin: unknown derive kind " + std::to_string(kind));
  }
}

TEST(Entry, NullPointersAreRefused) {
  // Without an out buffer there is nowhere to put a message, so the status is the whole answer.
  EXPECT_EQ(tavelin_derive(TAVELIN_FROM_META, nullptr, 0, nullptr), TAVELIN_PANIC);
  tavelin_buffer out{nullptr, 0};
  // A null pointer with a length of 4 is refused with its own message, whereas with length 0 it
  // counts as an empty buffer and gets the usual header message.
  EXPECT_EQ(tavelin_derive(TAVELIN_FROM_META, nullptr, 4, &out), TAVELIN_PANIC);
  EXPECT_EQ(std::string(out.data, out.data + out.len), "tavelin: malformed token buffer: no data");
  // Freed before the next call, which stores a new buffer in out and would lose this one.
  tavelin_buffer_free(out);
  EXPECT_EQ(tavelin_derive(TAVELIN_FROM_META, nullptr, 0, &out), TAVELIN_PANIC);
  EXPECT_EQ(std::string(out.data, out.data + out.len),
            "tavelin: malformed token buffer: the header needs 16 bytes, the buffer has 0");
  tavelin_buffer_free(out);
}

}  // namespace
}  // namespace tavelin::derive
