#!/usr/bin/env python3
"""Writes the rule file of the German phonetic key from an installed copy of the published tables.

    phonet_tables.py convert MODULE.py RULEFILE

MODULE.py is the phonet module of Debian's python3-abydos
(/usr/lib/python3/dist-packages/abydos/phonetic/_phonet.py). It is read as text and its two
rule tuples are taken with ast.literal_eval; the package is not imported and none of its
code runs. The rule file (Windows-1252) holds one table a section:

    table 1            the no-language table
    PATTERN<TAB>=FIRST<TAB>=SECOND
    ...
    end                the table's end marker
    table 2            the German table
    ...

A replacement is "=" followed by its text (which may be empty), or "!" when the rule has
no replacement in that rule set. The tables are GPL-3.0-or-later as that package ships them
(the original is LGPL); the file stays in the git-ignored data cache.
"""
import ast
import os
import sys

TABLES = (('_rules_no_lang', 1), ('_rules_german', 2))


def read_tables(module_path):
    with open(module_path, encoding='utf-8') as f:
        tree = ast.parse(f.read(), module_path)
    found = {}
    for node in ast.walk(tree):
        targets = []
        if isinstance(node, ast.Assign):
            targets, value = node.targets, node.value
        elif isinstance(node, ast.AnnAssign):
            targets, value = [node.target], node.value
        for target in targets:
            if isinstance(target, ast.Name) and target.id in dict(TABLES):
                found[target.id] = ast.literal_eval(value)
    missing = [name for name, _ in TABLES if name not in found]
    if missing:
        raise SystemExit(f'phonet_tables: {module_path} has no {", ".join(missing)}')
    return found


def rules_of(flat, name):
    if len(flat) % 3 != 0 or tuple(flat[-3:]) != (None, None, None):
        raise SystemExit(f'phonet_tables: {name} does not end with its end marker')
    rules = [tuple(flat[k:k + 3]) for k in range(0, len(flat) - 3, 3)]
    for pattern, first, second in rules:
        if not pattern or '\t' in pattern or '\n' in pattern:
            raise SystemExit(f'phonet_tables: {name} has a pattern that cannot be written: {pattern!r}')
    return rules


def field(text):
    return '!' if text is None else '=' + text


def convert(module_path, rule_file):
    tables = read_tables(module_path)
    lines = ['# Rule tables of the German phonetic key, converted from ' + module_path]
    counts = []
    for name, language in TABLES:
        rules = rules_of(tables[name], name)
        counts.append(f'{len(rules)} rules in table {language}')
        lines.append(f'table {language}')
        lines += ['\t'.join((pattern, field(first), field(second))) for pattern, first, second in rules]
        lines.append('end')
    data = ('\n'.join(lines) + '\n').encode('cp1252')
    os.makedirs(os.path.dirname(os.path.abspath(rule_file)), exist_ok=True)
    temporary = rule_file + '.part'
    with open(temporary, 'wb') as f:
        f.write(data)
    os.replace(temporary, rule_file)
    print(f'phonet_tables: wrote {rule_file} ({", ".join(counts)})')


def main(argv):
    if len(argv) != 4 or argv[1] != 'convert':
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    convert(argv[2], argv[3])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
