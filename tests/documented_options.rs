//! Every option name, reserved receiver field and shape word that the engine
//! accepts is in the tables of the derive's documentation: the names are read
//! from the engine's option records, so a new one cannot go undocumented.

use std::collections::BTreeSet;
use std::fs;
use std::path::Path;

const ROOT: &str = env!("CARGO_MANIFEST_DIR");

fn read(relative: &str) -> String {
    let path = Path::new(ROOT).join(relative);
    fs::read_to_string(&path).unwrap_or_else(|e| panic!("{}: {e}", path.display()))
}

/// The engine's option sources, concatenated (the reserved receiver fields are
/// in its table of derives).
fn engine() -> String {
    [
        "core.cpp",
        "input_field.cpp",
        "records.cpp",
        "forward_attrs.cpp",
        "shape.cpp",
    ]
    .iter()
    .map(|file| read(&format!("macro/core/src/options/{file}")))
    .collect()
}

/// The body of the definition of `function` (e.g. `Core::parse_nested`).
fn body<'a>(source: &'a str, function: &str) -> &'a str {
    let start = source
        .find(&format!("{function}("))
        .and_then(|at| source[at..].find('{').map(|brace| at + brace))
        .unwrap_or_else(|| panic!("no definition of {function} in the engine's options"));
    let mut depth = 0;
    for (offset, c) in source[start..].char_indices() {
        match c {
            '{' => depth += 1,
            '}' => {
                depth -= 1;
                if depth == 0 {
                    return &source[start..start + offset];
                }
            }
            _ => {}
        }
    }
    panic!("unbalanced braces in {function}")
}

/// The string literals that `function` compares names with: `is_ident("x")`,
/// `== "x"`, `starts_with("x")` and `{"x", &slot}`.
fn names(source: &str, function: &str) -> BTreeSet<String> {
    let text = body(source, function);
    let mut found = BTreeSet::new();
    for opener in ["is_ident(\"", "== \"", "{\"", "starts_with(\""] {
        let mut rest = text;
        while let Some(at) = rest.find(opener) {
            rest = &rest[at + opener.len()..];
            let end = rest.find('"').expect("a closed string");
            found.insert(rest[..end].to_owned());
            rest = &rest[end..];
        }
    }
    assert!(!found.is_empty(), "no names found in {function}");
    found
}

/// The text of the section `heading` (up to the next `# ` heading).
fn section<'a>(doc: &'a str, heading: &str) -> &'a str {
    let marker = format!("# {heading}\n");
    let start = doc
        .find(&marker)
        .unwrap_or_else(|| panic!("no section `{heading}`"))
        + marker.len();
    let end = doc[start..].find("\n# ").map_or(doc.len(), |at| start + at);
    &doc[start..end]
}

/// The names in the first column of the section's tables.
fn table_names(doc: &str, heading: &str) -> BTreeSet<String> {
    section(doc, heading)
        .lines()
        .filter_map(|line| line.strip_prefix("| `"))
        .filter_map(|rest| rest.split_once('`'))
        .map(|(name, _)| name.to_owned())
        .collect()
}

struct Derive {
    doc: &'static str,
    /// Its name in the engine's table of derives.
    name: &'static str,
    reads_variants: bool,
}

const DERIVES: &[Derive] = &[
    Derive {
        doc: "from_meta",
        name: "FromMeta",
        reads_variants: true,
    },
    Derive {
        doc: "from_derive_input",
        name: "FromDeriveInput",
        reads_variants: false,
    },
    Derive {
        doc: "from_attributes",
        name: "FromAttributes",
        reads_variants: false,
    },
    Derive {
        doc: "from_field",
        name: "FromField",
        reads_variants: false,
    },
    Derive {
        doc: "from_type_param",
        name: "FromTypeParam",
        reads_variants: false,
    },
    Derive {
        doc: "from_variant",
        name: "FromVariant",
        reads_variants: false,
    },
];

/// The columns of the rows `TAVELIN_<kind>(...)` of the engine's table of
/// derives whose first column is `derive`.
fn table_rows(kind: &str, derive: &str) -> Vec<Vec<String>> {
    let table = read("macro/core/include/tavelin_derives.def");
    let opener = format!("TAVELIN_{kind}(");
    let mut rows = Vec::new();
    let mut rest = table.as_str();
    while let Some(at) = rest.find(&opener) {
        rest = &rest[at + opener.len()..];
        // A row ends at the first `)` outside a string.
        let mut in_string = false;
        let end = rest
            .char_indices()
            .find(|&(_, c)| {
                in_string ^= c == '"';
                c == ')' && !in_string
            })
            .map(|(end, _)| end)
            .expect("a closed row");
        let columns: Vec<String> = rest[..end]
            .split(',')
            .map(|c| c.trim().to_owned())
            .collect();
        if columns[0] == derive {
            rows.push(columns);
        }
        rest = &rest[end..];
    }
    rows
}

fn missing(expected: &BTreeSet<String>, documented: &BTreeSet<String>) -> Vec<String> {
    expected.difference(documented).cloned().collect()
}

#[test]
fn every_option_and_reserved_field_is_in_its_derives_tables() {
    let engine = engine();
    let field_options = names(&engine, "InputField::parse_nested");
    let attrs_options = names(&engine, "AttrsField::parse_nested");
    let shapes_option = names(&engine, "ReaderOptions::parse_nested");
    let mut problems = Vec::new();
    for derive in DERIVES {
        let doc = read(&format!("facade/src/docs/{}.md", derive.doc));
        let mut container = names(&engine, "Core::parse_nested");
        let reader = table_rows("READER", derive.name);
        if let Some(row) = reader.first() {
            assert_eq!(row.len(), 12, "the columns of {}'s reader row", derive.name);
            container.extend(names(&engine, "OuterFrom::parse_nested"));
            // The column of the type `supports(...)` is read as.
            if row[10] != "NoShapes" {
                container.extend(shapes_option.iter().cloned());
            }
        }
        let reserved: BTreeSet<String> = table_rows("RESERVED", derive.name)
            .into_iter()
            .map(|row| row[1].clone())
            .collect();
        assert_eq!(reader.is_empty(), reserved.is_empty(), "{}", derive.name);
        let mut fields = field_options.clone();
        if !reserved.is_empty() {
            fields.extend(attrs_options.iter().cloned());
        }
        let checks = [
            ("Container options", container),
            ("Field options", fields),
            ("Reserved receiver fields", reserved),
        ];
        for (heading, expected) in checks {
            let absent = missing(&expected, &table_names(&doc, heading));
            if !absent.is_empty() {
                problems.push(format!("{}: {heading}: {absent:?}", derive.doc));
            }
        }
        let variants = table_names(&doc, "Variant options");
        if derive.reads_variants {
            let absent = missing(&names(&engine, "InputVariant::parse_nested"), &variants);
            if !absent.is_empty() {
                problems.push(format!("{}: Variant options: {absent:?}", derive.doc));
            }
        } else if !variants.is_empty() {
            problems.push(format!(
                "{}: documents variant options it does not read",
                derive.doc
            ));
        }
    }
    assert!(
        problems.is_empty(),
        "undocumented names:\n{}",
        problems.join("\n")
    );
}

#[test]
fn every_shape_word_is_in_the_supports_rows() {
    let engine = engine();
    let shapes = names(&engine, "DataShape::set_word");
    // "any", and the prefixes that choose the struct or the enum set.
    let set_words = names(&engine, "FromMeta<DeriveInputShapeSet>::from_list");
    let supports_row = |doc: &str| -> String {
        let doc = read(&format!("facade/src/docs/{doc}.md"));
        section(&doc, "Container options")
            .lines()
            .find(|line| line.starts_with("| `supports` |"))
            .expect("a `supports` row")
            .to_owned()
    };
    let variant_row = supports_row("from_variant");
    let input_row = supports_row("from_derive_input");
    for shape in &shapes {
        assert!(
            variant_row.contains(&format!("`{shape}`")),
            "FromVariant: {shape}"
        );
        for prefix in ["struct_", "enum_"] {
            assert!(
                set_words.contains(prefix),
                "the engine no longer reads {prefix}"
            );
            assert!(
                input_row.contains(&format!("`{prefix}{shape}`")),
                "FromDeriveInput: {prefix}{shape}"
            );
        }
    }
    assert!(input_row.contains("`any`") && set_words.contains("any"));
}
