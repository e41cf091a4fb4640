#!/usr/bin/env python3
"""Writes a program's manual page from its own --help, inside a frame.

    help_to_man.py PROGRAM FRAME OUTPUT

The frame is a manual page in roff with three marker lines, each alone on its
line, that the help text fills in:

    %%USAGE%%        the usage line's words ("Kullanım: velunar-sync [SEÇENEK]
                     KAYNAK HEDEF"), the program's name bold, the rest italic
    %%DESCRIPTION%%  the paragraphs between the usage line and the first heading
    %%SECTIONS%%     every "Heading:" block that follows, as a section of the
                     page ("Çıkış durumu:" gives .SH "ÇIKIŞ DURUMU"); each
                     "  TERM  text" line in it an item, deeper indented lines
                     continuing the item above

So whatever the program says about itself, a new option included, is on its
page the next time the program is built. Help text that does not have this
shape stops the build with the reason, rather than giving a page that lacks it.
"""
import re
import subprocess
import sys

MARKERS = ("%%USAGE%%", "%%DESCRIPTION%%", "%%SECTIONS%%")
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z0-9][\w-]*)")


class HelpError(Exception):
    pass


def escape(text):
    """Roff text: a backslash shown as one, and no line taken for a request."""
    text = text.replace("\\", "\\e")
    return "\\&" + text if text.startswith((".", "'")) else text


def prose(text):
    """Running text; options named in it are bold and keep their minus signs."""
    return OPTION.sub(lambda m: "\\fB" + m.group(1).replace("-", "\\-") + "\\fR", escape(text))


def upper_turkish(text):
    return text.replace("i", "İ").replace("ı", "I").upper()


def term(text):
    """An item's term: options bold (their argument italic), anything else bold."""
    parts = []
    for part in text.split(", "):
        match = re.fullmatch(r"(-[^\s=\[]+)(\[?[= ]?)(.*)", part)
        if match:
            option, joint, argument = match.groups()
            rendered = "\\fB" + escape(option).replace("-", "\\-") + "\\fR"
            if argument:
                rendered += escape(joint) + "\\fI" + escape(argument) + "\\fR"
            parts.append(rendered)
        else:
            parts.append("\\fB" + escape(part) + "\\fR")
    return ", ".join(parts)


def usage(line, program):
    label, _, words = line.partition(":")
    words = words.split()
    if not label or not words or words[0] != program:
        raise HelpError(f"the first line is not \"LABEL: {program} ...\": {line!r}")
    rendered = ["\\fB" + escape(program).replace("-", "\\-") + "\\fR"]
    for word in words[1:]:
        match = re.fullmatch(r"(\[?)(.*?)(\]?(?:\.\.\.)?)", word)
        opening, core, closing = match.groups()
        rendered.append(escape(opening) + "\\fI" + escape(core) + "\\fR" + escape(closing))
    return " ".join(rendered)


def paragraphs(lines):
    out = []
    for line in lines:
        if line.strip():
            out.append(prose(line.strip()))
        elif out and out[-1] != ".PP":
            out.append(".PP")
    while out and out[-1] == ".PP":
        out.pop()
    return out


def section(heading, lines):
    title = upper_turkish(heading)
    out = [".SH " + ('"' + title + '"' if " " in title else title)]
    item_indent = None
    for line in lines:
        if not line.strip():
            item_indent = None
            continue
        indent = len(line) - len(line.lstrip(" "))
        if item_indent is not None and indent > item_indent:
            out.append(prose(line.strip()))
        elif indent > 0:
            item_indent = indent
            head, text = re.fullmatch(r"(\S.*?)(?: {2,}(\S.*))?", line.strip()).groups()
            out += [".TP", term(head)]
            if text:
                out.append(prose(text))
        else:
            item_indent = None
            out += [".PP", prose(line.strip())]
    return out


def render(help_text, program):
    lines = help_text.rstrip("\n").split("\n")
    if not lines or not lines[0].strip():
        raise HelpError("the help text is empty")
    heading = re.compile(r"^(\S.*):\s*$")
    first_heading = next((i for i, l in enumerate(lines) if i > 0 and heading.match(l)), None)
    if first_heading is None:
        raise HelpError("the help text has no \"Heading:\" line")
    parts = {
        "%%USAGE%%": [usage(lines[0], program)],
        "%%DESCRIPTION%%": paragraphs(lines[1:first_heading]),
        "%%SECTIONS%%": [],
    }
    if not parts["%%DESCRIPTION%%"]:
        raise HelpError("the help text has no description before its first heading")
    start = first_heading
    for i in range(first_heading + 1, len(lines) + 1):
        if i == len(lines) or heading.match(lines[i]):
            body = lines[start + 1:i]
            if not any(l.strip() for l in body):
                raise HelpError(f"the heading {lines[start]!r} has nothing below it")
            parts["%%SECTIONS%%"] += section(heading.match(lines[start]).group(1), body)
            start = i
    return parts


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: help_to_man.py PROGRAM FRAME OUTPUT")
    program_path, frame_path, output_path = argv[1:]
    program = program_path.rsplit("/", 1)[-1]
    result = subprocess.run([program_path, "--help"], capture_output=True)
    if result.returncode != 0:
        sys.exit(f"help_to_man: {program} --help ended with status {result.returncode}: "
                 f"{result.stderr.decode(errors='replace').strip()}")
    try:
        parts = render(result.stdout.decode("utf-8"), program)
    except (HelpError, UnicodeDecodeError) as error:
        sys.exit(f"help_to_man: {program} --help: {error}")
    with open(frame_path, encoding="utf-8") as frame:
        frame_lines = frame.read().split("\n")
    for marker in MARKERS:
        if frame_lines.count(marker) != 1:
            sys.exit(f"help_to_man: {frame_path}: {marker} must stand once on a line of its own")
    page = []
    for line in frame_lines:
        page += parts.get(line, [line])
    with open(output_path, "w", encoding="utf-8") as output:
        output.write("\n".join(page))


if __name__ == "__main__":
    main(sys.argv)
