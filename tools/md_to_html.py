#!/usr/bin/env python3
"""Turns the guide's Markdown into the stand-alone HTML page that the program carries.

Handles what the guide uses: headings (with anchors), paragraphs, bulleted and numbered lists
(one level, continuation lines indented), pipe tables, fenced code blocks, horizontal rules and,
inside text, `code`, **bold**, *italic*, [links](address) and ![pictures](file.png), which the
browser loads only when they are scrolled near. A heading may end with
"{lang=xx}": the part it opens (up to the next heading of its level or above) is then marked as
written in that language. The page names the SHA-256 of its
source, so a test can tell whether it was made from the Markdown as it stands. Standard library
only; the same source always gives the same bytes.

Usage: python3 tools/md_to_html.py [--check] [SOURCE.md [TARGET.html]]
       (default docs/guide.md -> docs/guide.html; --check only compares and fails when stale)
"""

import hashlib
import html
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = ROOT / "docs" / "guide.md"
DEFAULT_TARGET = ROOT / "docs" / "guide.html"

STYLE = """body { font-family: "Liberation Sans", Arial, sans-serif; max-width: 46em;
  margin: 2em auto; padding: 0 1em; line-height: 1.5; color: #1a1a1a; }
h1, h2, h3 { color: #006060; }
h2 { border-bottom: 2px solid #008080; padding-bottom: 0.2em; margin-top: 2em; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #9ab; padding: 0.25em 0.6em; }
th { background: #e0f0f0; }
code { background: #f0f0e8; padding: 0 0.2em; }
pre { background: #f0f0e8; padding: 0.6em; overflow-x: auto; }
img { max-width: 100%; height: auto; border: 1px solid #9ab; }"""

HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
LANG_MARK = re.compile(r"^(.*?)\s*\{lang=([A-Za-z-]+)\}$")
BULLET = re.compile(r"^[-*]\s+(.*)$")
NUMBERED = re.compile(r"^\d+[.)]\s+(.*)$")
TABLE_RULE = re.compile(r"^\|?\s*:?-{3,}:?\s*(\|\s*:?-{3,}:?\s*)*\|?\s*$")
RULE = re.compile(r"^(-{3,}|\*{3,})\s*$")
CODE_SPAN = re.compile(r"`([^`]+)`")
IMAGE = re.compile(r"!\[([^\]]*)\]\(([^)\s]+)\)")
LINK = re.compile(r"\[([^\]]+)\]\(([^)\s]+)\)")
BOLD = re.compile(r"\*\*(.+?)\*\*")
ITALIC = re.compile(r"(?<![*\w])\*(?!\s)(.+?)(?<!\s)\*(?![*\w])")


def inline(text):
    """Markdown inside a block -> HTML; code spans are kept literally."""
    codes = []

    def keep_code(match):
        codes.append("<code>" + html.escape(match.group(1), quote=False) + "</code>")
        return "\x00%d\x00" % (len(codes) - 1)

    text = CODE_SPAN.sub(keep_code, text)
    text = html.escape(text, quote=False)
    text = IMAGE.sub(lambda m: '<img src="%s" alt="%s" loading="lazy">'
                     % (html.escape(m.group(2)), m.group(1).replace('"', "&quot;")), text)
    text = LINK.sub(lambda m: '<a href="%s">%s</a>' % (html.escape(m.group(2)), m.group(1)), text)
    text = BOLD.sub(r"<strong>\1</strong>", text)
    text = ITALIC.sub(r"<em>\1</em>", text)
    return re.sub("\x00(\\d+)\x00", lambda m: codes[int(m.group(1))], text)


def slug(text, used):
    """An anchor from a heading: lower case, letters and digits, words joined by "-"."""
    words = re.sub(r"[^\w\s-]", "", text.lower(), flags=re.UNICODE).split()
    base = "-".join(words) or "section"
    name, n = base, 2
    while name in used:
        name, n = "%s-%d" % (base, n), n + 1
    used.add(name)
    return name


def table_cells(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|"):
        line = line[:-1]
    return [cell.strip() for cell in line.split("|")]


def alignments(rule):
    result = []
    for cell in table_cells(rule):
        left, right = cell.startswith(":"), cell.endswith(":")
        result.append("center" if left and right else "right" if right else "left" if left else "")
    return result


def cell_html(tag, text, align):
    style = ' style="text-align: %s"' % align if align else ""
    return "<%s%s>%s</%s>" % (tag, style, inline(text), tag)


def convert_table(lines):
    aligns = alignments(lines[1])
    out = ["<table>", "<thead>", "<tr>"]
    heads = table_cells(lines[0])
    out += [cell_html("th", h, aligns[i] if i < len(aligns) else "") for i, h in enumerate(heads)]
    out += ["</tr>", "</thead>", "<tbody>"]
    for line in lines[2:]:
        cells = table_cells(line)
        out.append("<tr>")
        out += [cell_html("td", c, aligns[i] if i < len(aligns) else "") for i, c in enumerate(cells)]
        out.append("</tr>")
    out += ["</tbody>", "</table>"]
    return out


def convert_list(lines, pattern, tag):
    items = []
    for line in lines:
        match = pattern.match(line)
        if match:
            items.append(match.group(1))
        else:
            items[-1] += " " + line.strip()
    return ["<%s>" % tag] + ["<li>%s</li>" % inline(item) for item in items] + ["</%s>" % tag]


def blocks(lines):
    """Yields (kind, lines) for each block of the Markdown text."""
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
        elif line.startswith("```"):
            end = i + 1
            while end < len(lines) and not lines[end].startswith("```"):
                end += 1
            yield "code", lines[i + 1:end]
            i = end + 1
        elif HEADING.match(line):
            yield "heading", [line]
            i += 1
        elif RULE.match(line):
            yield "rule", []
            i += 1
        elif line.lstrip().startswith("|") and i + 1 < len(lines) and TABLE_RULE.match(lines[i + 1]):
            end = i + 2
            while end < len(lines) and lines[end].lstrip().startswith("|"):
                end += 1
            yield "table", lines[i:end]
            i = end
        elif BULLET.match(line) or NUMBERED.match(line):
            pattern = BULLET if BULLET.match(line) else NUMBERED
            end = i + 1
            while end < len(lines) and (pattern.match(lines[end]) or
                                        (lines[end].startswith("  ") and lines[end].strip())):
                end += 1
            yield ("bullets" if pattern is BULLET else "numbers"), lines[i:end]
            i = end
        else:
            end = i + 1
            while end < len(lines) and lines[end].strip() and not (
                    HEADING.match(lines[end]) or BULLET.match(lines[end]) or
                    NUMBERED.match(lines[end]) or lines[end].startswith("```") or
                    lines[end].lstrip().startswith("|")):
                end += 1
            yield "paragraph", lines[i:end]
            i = end


def convert(markdown, source_name):
    lines = markdown.replace("\r\n", "\n").split("\n")
    body, used, title = [], set(), None
    section_level = None  # the level of the heading whose language part is open
    for kind, part in blocks(lines):
        if kind == "heading":
            match = HEADING.match(part[0])
            level, text = len(match.group(1)), match.group(2)
            if section_level is not None and level <= section_level:
                body.append("</section>")
                section_level = None
            marked = LANG_MARK.match(text)
            if marked:
                text = marked.group(1)
                body.append('<section lang="%s">' % html.escape(marked.group(2)))
                section_level = level
            title = title or text
            body.append('<h%d id="%s">%s</h%d>' % (level, slug(text, used), inline(text), level))
        elif kind == "code":
            body.append("<pre><code>%s</code></pre>" % html.escape("\n".join(part), quote=False))
        elif kind == "rule":
            body.append("<hr>")
        elif kind == "table":
            body += convert_table(part)
        elif kind == "bullets":
            body += convert_list(part, BULLET, "ul")
        elif kind == "numbers":
            body += convert_list(part, NUMBERED, "ol")
        else:
            body.append("<p>%s</p>" % inline(" ".join(l.strip() for l in part)))
    if section_level is not None:
        body.append("</section>")
    digest = hashlib.sha256(markdown.encode("utf-8")).hexdigest()
    head = [
        "<!DOCTYPE html>",
        "<!-- Made by tools/md_to_html.py from %s (source sha256 %s); do not edit by hand. -->"
        % (source_name, digest),
        '<html lang="hu">',
        "<head>",
        '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        "<title>%s</title>" % html.escape(title or source_name, quote=False),
        "<style>",
        STYLE,
        "</style>",
        "</head>",
        "<body>",
    ]
    return "\n".join(head + body + ["</body>", "</html>", ""])


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    source = pathlib.Path(paths[0]) if paths else DEFAULT_SOURCE
    target = pathlib.Path(paths[1]) if len(paths) > 1 else DEFAULT_TARGET
    page = convert(source.read_text(encoding="utf-8"), source.name)
    if check:
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current != page:
            print("%s is not up to date with %s" % (target, source), file=sys.stderr)
            return 1
        return 0
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
