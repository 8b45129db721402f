#!/usr/bin/env python3
"""Moves files off the heavy service headers onto the light ones.

TMVars (core/tmvars.h, instance MVars) and TDBVar (core/tdbvar.h, instance DBVar) inherit static
bases that live in light headers (core/tmvars_sql.h, core/tdbvar_unit.h, ...); globals.h has one
header per record (core/setup.h, ...). For every .cpp/.h under src/ app/ tests/ bench/ this finds
what the file uses of each service object; when it uses only members of light bases, it rewrites
`MVars->X` / `TMVars::X` (`DBVar->X` / `TDBVar::X`) to `<Base>::X` and replaces its include of the
heavy header by the light headers it needs (and by globals.h, the record headers or msghost.h
when it used them through the heavy header). A file that uses a member left in the service class
(or the class itself) keeps its include and its calls, and gets it back when it calls such a
member without reaching the header (after a merge). The bases are read from the class in the heavy
header and the member -> base map from the light headers each run, so it follows them.

    tools/light-includes.py [--dry-run] [--verbose] [--only heavy-header ...] [file ...]
    tools/light-includes.py --repair-from REV

--repair-from REV rewrites nothing: after a header dropped some of its includes by hand, every
file that used a header it reached at REV (git) and reaches no longer gets its own include.

Run it from anywhere; with no files it walks the whole tree. Build afterwards: a file that relied
on the heavy header for something else (QDate, QSqlDatabase, tsyspara.h, ...) gets its own include
by hand.
"""

import argparse
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
TREES = ['src', 'app', 'tests', 'bench']

# The service objects: class, global instance, heavy header. Their light bases (class -> header)
# are read from the heavy header each run: the bases its class inherits, each found in one of the
# headers it includes; so a base added there is followed without an edit here.
SERVICES = [
    {'cls': 'TMVars', 'obj': 'MVars', 'header': 'core/tmvars.h'},
    {'cls': 'TDBVar', 'obj': 'DBVar', 'header': 'core/tdbvar.h'},
]

GLOBALS = 'core/globals.h'
# What a heavy header gave its includers besides its class: the names these headers declare.
PROVIDERS = ['core/globals.h', 'core/setup.h', 'core/operator.h', 'core/prninfor.h',
             'core/coderesult.h', 'core/companyinfor.h', 'core/msghost.h']
# globals.h itself is a heavy header for files that use only records.
RECORD_HEADERS = ['core/setup.h', 'core/operator.h', 'core/prninfor.h', 'core/coderesult.h',
                  'core/companyinfor.h']

INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"[^\n]*$', re.M)
# Qt's class headers (<QDate>, <QSqlDatabase>): a file that had one through a heavy header and
# names the class gets its own include too.
QT_THROUGH_QSTRING = {'QObject', 'QString', 'QByteArray', 'QChar', 'QLatin1String', 'QStringView', 'QList'}
QT_INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*<(Q[A-Z]\w*)>', re.M)


def src_path(header):
    return os.path.join(ROOT, 'src', header)


def strip_code(text):
    """The text with comments, string and character literals blanked (same length, lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ')' + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):  # 1'000 separators
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(c + ' ' * (j - i - 2) + (c if j - i >= 2 else ''))
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def class_body(code, cls):
    """The text between the braces of `class cls` / `struct cls` (code already stripped)."""
    m = re.search(r'\b(?:class|struct)\s+' + cls + r'\b[^;{]*\{', code)
    if not m:
        return None
    depth, i = 1, m.end()
    while i < len(code) and depth:
        if code[i] == '{':
            depth += 1
        elif code[i] == '}':
            depth -= 1
        i += 1
    return code[m.end():i - 1]


def member_names(body):
    """Names of the members declared directly in a class body."""
    names = set()
    # Drop nested bodies (inline functions, nested types) so that only declarations stay.
    flat, depth = [], 0
    for c in body:
        if c == '{':
            depth += 1
            if depth == 1:
                flat.append(';')
            continue
        if c == '}':
            depth -= 1
            continue
        if depth == 0:
            flat.append(c)
    for decl in ''.join(flat).split(';'):
        decl = re.sub(r'\b(public|protected|private|signals|Q_SIGNALS|slots|Q_SLOTS)\s*:', ' ', decl)
        decl = re.sub(r'\bQ_OBJECT\b', ' ', decl).strip()
        if not decl or decl.startswith(('using ', 'friend ', 'typedef ', 'enum ', 'class ', 'struct ')):
            continue
        head = decl.split('=', 1)[0]
        m = re.search(r'(~?\w+)\s*\(', head)
        if m and not re.match(r'\s*(?:static\s+)?(?:inline\s+)?(?:const\s+)?\w[\w:<>,\s*&]*\s+\w+\s*\{', head):
            name = m.group(1)
            if name == 'operator' or name.startswith('~'):
                continue
            names.add(name)
            continue
        m = re.search(r'(\w+)\s*(?:\[[^\]]*\])?\s*$', head.strip())
        if m:
            names.add(m.group(1))
    return names


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def light_bases(s):
    """The light bases of a service class (class -> header): the classes it inherits that one of
    the heavy header's own includes defines."""
    code = strip_code(read(src_path(s['header'])))
    m = re.search(r'\b(?:class|struct)\s+' + s['cls'] + r'\b\s*(?:final\s*)?:([^{;]*)\{', code)
    if not m:
        sys.exit('light-includes: no class %s in %s' % (s['cls'], s['header']))
    names = [re.findall(r'\w+', b)[-1] for b in m.group(1).split(',') if re.search(r'\w', b)]
    bases = {}
    for spec in INCLUDE_RE.findall(read(src_path(s['header']))):
        if not os.path.exists(src_path(spec)):
            continue
        code = strip_code(read(src_path(spec)))
        for name in names:
            if name not in bases and class_body(code, name) is not None:
                bases[name] = spec
    return bases


def load_services(only):
    services = []
    for s in SERVICES:
        if only and s['header'] not in only:
            continue
        if not os.path.exists(src_path(s['header'])):
            print('light-includes: %s skipped (no %s)' % (s['cls'], s['header']), file=sys.stderr)
            continue
        s = dict(s)
        s['bases'] = light_bases(s)
        member_base = {}
        for base, header in s['bases'].items():
            body = class_body(strip_code(read(src_path(header))), base)
            for name in member_names(body):
                if name in member_base:
                    sys.exit('light-includes: %s is in both %s and %s' % (name, member_base[name], base))
                member_base[name] = base
        s['member_base'] = member_base
        services.append(s)
    return services


def declared_names(header):
    """File-scope names a header declares: types, enumerators, extern variables, functions."""
    code = strip_code(read(src_path(header)))
    # Definitions, not forward declarations.
    names = set(re.findall(r'\b(?:class|struct|namespace)\s+(\w+)\b(?!\s*;)', code))
    names.update(re.findall(r'^\s*#\s*define\s+(\w+)', code, re.M))
    names.update(re.findall(r'\busing\s+(\w+)\s*=', code))
    for m in re.finditer(r'\benum\b(?:\s+class)?\s*(\w*)[^{;]*\{([^}]*)\}', code):
        if m.group(1):
            names.add(m.group(1))
        if 'enum class' not in m.group(0)[:12]:
            names.update(re.findall(r'(\w+)\s*(?:=[^,]*)?(?:,|$)', m.group(2)))
    names.update(re.findall(r'\bextern\s+[\w:<>*&\s]+?\b(\w+)\s*;', code))
    # Functions at file scope (outside any braces).
    depth, flat = 0, []
    for c in code:
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
        elif depth == 0:
            flat.append(c)
    names.update(re.findall(r'\b(\w+)\s*\([^;]*\)\s*;', ''.join(flat)))
    return {n for n in names if n}


def tree_files(args_files):
    if args_files:
        return [os.path.relpath(os.path.abspath(f), ROOT) for f in args_files]
    out = []
    for t in TREES:
        for d, _, fs in os.walk(os.path.join(ROOT, t)):
            for f in fs:
                if f.endswith(('.cpp', '.h')):
                    out.append(os.path.relpath(os.path.join(d, f), ROOT))
    return sorted(out)


def resolve(from_file, spec, existing):
    for base in (os.path.dirname(from_file), 'src', 'tests', 'app'):
        c = os.path.normpath(os.path.join(base, spec))
        if c in existing:
            return c
    return None


class Tree:
    def __init__(self, files, texts=None):
        self.text = texts if texts is not None else {f: read(os.path.join(ROOT, f)) for f in files}
        self.existing = set(self.text)

    @staticmethod
    def at_revision(rev):
        import subprocess
        names = subprocess.run(['git', '-C', ROOT, 'ls-tree', '-r', '--name-only', rev, '--'] + TREES,
                               check=True, capture_output=True, text=True).stdout.split()
        names = [n for n in names if n.endswith(('.cpp', '.h'))]
        batch = subprocess.run(['git', '-C', ROOT, 'cat-file', '--batch'],
                               input=''.join('%s:%s\n' % (rev, n) for n in names).encode(),
                               check=True, capture_output=True).stdout
        texts, pos = {}, 0
        for n in names:
            nl = batch.index(b'\n', pos)
            size = int(batch[pos:nl].split()[2])
            texts[n] = batch[nl + 1:nl + 1 + size].decode('utf-8', 'replace')
            pos = nl + 1 + size + 1
        return Tree(names, texts)

    def includes(self, f):
        return INCLUDE_RE.findall(self.text[f])

    def closure(self, f):
        """Project headers reached from f, and Qt class headers as "<QName>"."""
        seen, stack = set(), [f]
        while stack:
            g = stack.pop()
            seen.update('<%s>' % q for q in QT_INCLUDE_RE.findall(self.text[g]))
            for spec in self.includes(g):
                h = resolve(g, spec, self.existing)
                if h and h not in seen:
                    seen.add(h)
                    stack.append(h)
        return seen


def uses_of(code, s):
    """(members used through the object or class, True when the class itself is needed)."""
    obj, cls = s['obj'], s['cls']
    members = set()
    heavy = False
    for m in re.finditer(r'\b' + obj + r'\b', code):
        after = code[m.end():m.end() + 40]
        before = code[max(0, m.start() - 12):m.start()]
        a = re.match(r'\s*->\s*(\w+)', after)
        if a:
            members.add(a.group(1))
            continue
        # A test of the pointer needs only its declaration.
        if re.match(r'\s*(\)|&&|\|\||==|!=|\?|;)', after) and re.search(r'(\(|!|&&|\|\||return|[^=!<>]=|\?|:)\s*$', before):
            continue
        if re.match(r'\s*(==|!=)\s*nullptr', after):
            continue
        heavy = True
    for m in re.finditer(r'\b' + cls + r'\b', code):
        if re.search(r'\b(class|struct)\s+$', code[max(0, m.start() - 10):m.start()]) \
                and re.match(r'\s*;', code[m.end():]):
            continue  # a forward declaration
        a = re.match(r'\s*::\s*(~?\w+)', code[m.end():m.end() + 60])
        if a:
            members.add(a.group(1))
        else:
            heavy = True  # the type itself: a declaration, a constructor, a base
    return members, heavy


def needs_class(code, s):
    """True when the file needs the whole class, not only its declaration: an object of it, a base,
    a new one, the object dereferenced. Pointers, references and smart pointers to it do not."""
    cls, obj = s['cls'], s['obj']
    if re.search(r'[=(,]\s*\*\s*' + obj + r'\b', code):
        return True
    for m in re.finditer(r'\b' + cls + r'\b', code):
        before = code[max(0, m.start() - 20):m.start()]
        after = code[m.end():m.end() + 3]
        if re.search(r'\b(class|struct)\s+$', before) and re.match(r'\s*;', after):
            continue
        if re.search(r'\b(make_unique|make_shared|sizeof)\s*[<(]\s*$', before):
            return True
        if re.match(r'\s*(\*|&|>|::)', after):
            continue
        return True
    return False


def rewrite(text, pattern, members, to_base):
    """Replaces the matches of pattern whose member is in members; continuation lines aligned
    under the rewritten call (inside its parentheses) move with it."""
    matches = [m for m in re.finditer(pattern, text) if m.group(1) in members]
    for m in reversed(matches):
        repl = to_base(m)
        delta = len(repl) - (m.end() - m.start())
        line_start = text.rfind('\n', 0, m.start()) + 1
        col = m.start() - line_start
        text = text[:m.start()] + repl + text[m.end():]
        if delta == 0:
            continue
        # The end of the call's parentheses, if it opens one.
        code = strip_code(text)
        i = m.start() + len(repl)
        while i < len(code) and code[i] in ' \t':
            i += 1
        if i >= len(code) or code[i] != '(':
            continue
        depth, j = 0, i
        while j < len(code):
            if code[j] in '([{':
                depth += 1
            elif code[j] in ')]}':
                depth -= 1
                if depth == 0:
                    break
            j += 1
        lines_from = text.find('\n', m.start())
        if lines_from < 0 or lines_from > j:
            continue
        head, body, tail = text[:lines_from + 1], text[lines_from + 1:j], text[j:]
        # The line that holds the closing parenthesis belongs to the call as well.
        out = []
        for ln in body.split('\n'):
            indent = len(ln) - len(ln.lstrip(' '))
            if ln.strip() and indent > col:
                ln = ' ' * max(col + 1, indent + delta) + ln.lstrip(' ')
            out.append(ln)
        text = head + '\n'.join(out) + tail
    return text


def sort_block_insert(lines, idx, new_specs):
    """Replaces lines[idx] (an include) by includes of new_specs, keeping the block's order."""
    start = idx
    while start > 0 and lines[start - 1].strip():
        start -= 1
    end = idx
    while end + 1 < len(lines) and lines[end + 1].strip():
        end += 1
    block = lines[start:end + 1]
    was_sorted = block == sorted(block)
    present = set(INCLUDE_RE.findall('\n'.join(lines)))
    add = ['#include "%s"' % h for h in sorted(new_specs) if h not in present]
    block = block[:idx - start] + add + block[idx - start + 1:]
    if was_sorted:
        block = sorted(block)
    return lines[:start] + block + lines[end + 1:], len(block) == 0


def add_includes(lines, specs):
    """Adds includes of specs (those not there yet; "<QName>" for a Qt header) to the block of
    the file's core includes (Qt ones to its block of <...> includes), or after its last include;
    a sorted block stays sorted."""
    qt = sorted(h for h in specs if h.startswith('<'))
    if qt:
        lines = add_qt_includes(lines, qt)
    specs = [h for h in specs if not h.startswith('<')]
    present = set(INCLUDE_RE.findall('\n'.join(lines)))
    missing = sorted(h for h in specs if h not in present)
    inc = [i for i, l in enumerate(lines) if INCLUDE_RE.match(l)]
    if not missing or not inc:
        return lines
    core = [i for i in inc if INCLUDE_RE.match(lines[i]).group(1).startswith('core/')]
    at = (core or inc)[-1]
    start = at
    while start > 0 and lines[start - 1].strip():
        start -= 1
    end = at
    while end + 1 < len(lines) and lines[end + 1].strip():
        end += 1
    block = lines[start:end + 1]
    was_sorted = block == sorted(block)
    block = block[:at - start + 1] + ['#include "%s"' % h for h in missing] + block[at - start + 1:]
    if was_sorted:
        block = sorted(block)
    return lines[:start] + block + lines[end + 1:]


def add_qt_includes(lines, names):
    present = {'<%s>' % q for q in QT_INCLUDE_RE.findall('\n'.join(lines))}
    missing = [h for h in names if h not in present]
    if not missing:
        return lines
    angle = [i for i, l in enumerate(lines) if re.match(r'\s*#\s*include\s*<', l)]
    new = ['#include %s' % h for h in missing]
    if not angle:
        inc = [i for i, l in enumerate(lines) if re.match(r'\s*#\s*include', l)]
        if not inc:
            return lines
        # Before the project includes, as a block of its own (after a .cpp's own header).
        first = inc[1] if len(inc) > 1 and lines[inc[0] + 1].strip() == '' else inc[0]
        return lines[:first] + sorted(new) + [''] + lines[first:]
    at = angle[-1]
    start = at
    while start > 0 and lines[start - 1].strip():
        start -= 1
    end = at
    while end + 1 < len(lines) and lines[end + 1].strip():
        end += 1
    block = lines[start:end + 1]
    was_sorted = block == sorted(block)
    block = block + new
    if was_sorted:
        block = sorted(block)
    return lines[:start] + block + lines[end + 1:]


def remove_line(lines, idx):
    out = lines[:idx] + lines[idx + 1:]
    # A block emptied by the removal leaves one blank line, not two.
    if idx < len(out) and idx > 0 and not out[idx - 1].strip() and not out[idx].strip():
        del out[idx]
    return out


def process(tree, f, services, provided_by, verbose):
    text = tree.text[f]
    code = strip_code(text)
    own = {h for s in services for h in [s['header']] + list(s['bases'].values())}
    changed = False
    notes = []
    for s in services:
        if f == 'src/' + s['header'] or f in ('src/' + h for h in s['bases'].values()):
            continue
        members, heavy = uses_of(code, s)
        direct = [spec for spec in INCLUDE_RE.findall(text)
                  if resolve(f, spec, tree.existing) == 'src/' + s['header']]
        if not members and not heavy and not direct:
            continue
        left = sorted(m for m in members if m not in s['member_base'])
        if heavy or left:
            # Members of the class itself need its header: a file that gained such a call after it
            # had moved to the light headers (a merge) gets it back.
            if left and 'src/' + s['header'] not in tree.closure(f):
                text = '\n'.join(add_includes(text.split('\n'), [s['header']]))
                tree.text[f] = text
                code = strip_code(text)
                changed = True
                notes.append('+ %s (uses %s)' % (s['header'], ', '.join(left)))
            elif verbose:
                notes.append('%s kept (%s)' % (s['header'], ', '.join(left) or 'the class itself'))
            continue
        # Rewrite the calls.
        obj, cls = s['obj'], s['cls']

        def to_base(m):
            name = m.group(1)
            return s['member_base'][name] + '::' + name
        new = rewrite(text, r'\b' + obj + r'\s*->\s*(\w+)', s['member_base'], to_base)
        new = rewrite(new, r'\b' + cls + r'\s*::\s*(\w+)', s['member_base'], to_base)
        ncode = strip_code(new)
        words = set(re.findall(r'\b\w+\b', ncode))
        # The bases the file names (also those it named before), then what the heavy header gave
        # besides the class that the file still uses.
        need = {h for b, h in s['bases'].items() if b in words}
        if direct:
            gave = tree.closure('src/' + s['header'])
            for header, names in provided_by.items():
                if header not in own and 'src/' + header in gave and words & names:
                    need.add(header)
        if 'core/tmvars_msg.h' in need:
            need.discard('core/msghost.h')
        lines = new.split('\n')
        idxs = [i for i, l in enumerate(lines) if (m := INCLUDE_RE.match(l))
                and resolve(f, m.group(1), tree.existing) == 'src/' + s['header']]
        if idxs:
            lines, _ = sort_block_insert(lines, idxs[0], need)
            for i in reversed([i for i, l in enumerate(lines) if (m := INCLUDE_RE.match(l))
                               and resolve(f, m.group(1), tree.existing) == 'src/' + s['header']]):
                lines = remove_line(lines, i)
        else:
            # The class came through another header: add the light ones next to the file's own
            # core includes (or after its last include).
            lines = add_includes(lines, need)
        new = '\n'.join(lines)
        if new != text:
            text = new
            tree.text[f] = text
            code = strip_code(text)
            changed = True
            notes.append('%s -> %s' % (s['header'], ', '.join(sorted(need)) or 'nothing'))
    return changed, notes


def globals_pass(tree, f, provided_by, verbose):
    """globals.h -> the record headers, when the file uses none of globals.h's own names."""
    if not all(os.path.exists(src_path(h)) for h in RECORD_HEADERS):
        return False, []
    if f == 'src/' + GLOBALS or f in ('src/' + h for h in RECORD_HEADERS):
        return False, []
    text = tree.text[f]
    lines = text.split('\n')
    idxs = [i for i, l in enumerate(lines) if (m := INCLUDE_RE.match(l))
            and resolve(f, m.group(1), tree.existing) == 'src/' + GLOBALS]
    if not idxs:
        return False, []
    words = set(re.findall(r'\b\w+\b', strip_code(text)))
    own = provided_by[GLOBALS] - set().union(*(provided_by[h] for h in RECORD_HEADERS))
    # The service classes it declares, for a file that names one and has no other declaration.
    reached = tree.closure(f) - {'src/' + GLOBALS} - tree.closure('src/' + GLOBALS)
    own |= {s['cls'] for s in SERVICES if 'src/' + s['header'] not in reached}
    if words & own:
        if verbose:
            return False, ['globals.h kept (%s)' % ', '.join(sorted(words & own))]
        return False, []
    need = {h for h in RECORD_HEADERS if words & provided_by[h]}
    lines, _ = sort_block_insert(lines, idxs[0], need)
    for i in reversed([i for i, l in enumerate(lines) if (m := INCLUDE_RE.match(l))
                       and resolve(f, m.group(1), tree.existing) == 'src/' + GLOBALS]):
        lines = remove_line(lines, i)
    new = '\n'.join(lines)
    if new == text:
        return False, []
    tree.text[f] = new
    return True, ['globals.h -> %s' % (', '.join(sorted(need)) or 'nothing')]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--dry-run', action='store_true', help='print what would change, write nothing')
    ap.add_argument('--verbose', action='store_true', help='also say why a file keeps a heavy header')
    ap.add_argument('--only', action='append', default=[],
                    help='only this heavy header (core/tmvars.h, core/tdbvar.h, core/globals.h)')
    ap.add_argument('--repair-from', metavar='REV',
                    help='only add the includes lost since REV through headers that dropped them')
    ap.add_argument('files', nargs='*')
    args = ap.parse_args()

    services = load_services([h for h in args.only if h != GLOBALS])
    provided_by = {h: declared_names(h) for h in PROVIDERS if os.path.exists(src_path(h))}
    all_files = tree_files([])
    tree = Tree(all_files)
    targets = tree_files(args.files)
    if args.repair_from:
        old = Tree.at_revision(args.repair_from)
        before = {f: old.closure(f) if f in old.existing else tree.closure(f) for f in all_files}
        targets = []
    else:
        before = {f: tree.closure(f) for f in all_files}
    count = 0
    changed_files = set()
    for f in targets:
        changed, notes = False, []
        if not args.only or any(h != GLOBALS for h in args.only):
            changed, notes = process(tree, f, services, provided_by, args.verbose)
        if not args.only or GLOBALS in args.only:
            c2, n2 = globals_pass(tree, f, provided_by, args.verbose)
            changed |= c2
            notes += n2
        if changed:
            changed_files.add(f)
        if notes and (changed or args.verbose):
            print('%s: %s' % (f, '; '.join(notes)))
    # A file that used a header through one that no longer includes it gets its own include.
    if changed_files or args.repair_from:
        names_cache = dict(provided_by)
        service_headers = {h for sv in services for h in [sv['header']] + list(sv['bases'].values())}
        for f in all_files:
            lost = before[f] - tree.closure(f)
            if not lost:
                continue
            code = strip_code(tree.text[f])
            words = set(re.findall(r'\b\w+\b', code))
            want = set()
            for s in services:
                if 'src/' + s['header'] in lost:
                    members, heavy = uses_of(code, s)
                    if any(m not in s['member_base'] for m in members) or (heavy and needs_class(code, s)):
                        want.add(s['header'])
            for h in lost:
                if h.startswith('<'):
                    if h[1:-1] in words and h[1:-1] not in QT_THROUGH_QSTRING:
                        want.add(h)
                    continue
                if not h.startswith('src/'):
                    continue
                header = h[4:]
                if header in service_headers:
                    continue
                if header not in names_cache:
                    names_cache[header] = declared_names(header) if os.path.exists(src_path(header)) else set()
                if words & names_cache[header]:
                    want.add(header)
            if want:
                new = '\n'.join(add_includes(tree.text[f].split('\n'), want))
                if new != tree.text[f]:
                    tree.text[f] = new
                    changed_files.add(f)
                    print('%s: + %s (came through a header that no longer has it)' % (f, ', '.join(sorted(want))))
    for f in sorted(changed_files):
        count += 1
        if not args.dry_run:
            with open(os.path.join(ROOT, f), 'w', encoding='utf-8') as out:
                out.write(tree.text[f])
    print('%d files %s' % (count, 'would change' if args.dry_run else 'changed'), file=sys.stderr)


if __name__ == '__main__':
    main()
