#!/usr/bin/env python3
"""The tools and the database scripts as a person runs them: what tools/with-database writes on
standard output, every tool's --help, a missing build folder configured, the install steps run
twice, an administrator's road through them on a fresh cluster, the benchmark's missed targets and
where the README's commands write.

    tools_tests.py NAME...      runs those cases
    tools_tests.py --list       names them

Run it inside tools/with-database (the cases that need a database use the PG* variables and
VORKA_TEMPLATE_DB; several start clusters of their own through tools/with-database). VORKA_HOST
names the vorka-host to run, VORKA_BUILD the build folder (defaults: build/ of the checkout).
"""
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("VORKA_BUILD", ROOT / "build"))
HOST = os.environ.get("VORKA_HOST", str(BUILD / "bin" / "vorka-host"))
WITH_DATABASE = str(ROOT / "tools" / "with-database")
CSV_REPORT = ["--company", "1", "--year", "2024", "--month", "00", "--kind", "own-consumption", "--detail", "synthetic"]


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(args, timeout=300, env=None, **kwargs):
    """Runs a program to its end (its whole process group killed past the timeout)."""
    process = subprocess.Popen([str(a) for a in args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=env, start_new_session=True, **kwargs)
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise Failure("%s did not end within %d s" % (" ".join(map(str, args)), timeout))
    return subprocess.CompletedProcess(args, process.returncode, out, err)


def shown(result):
    # A failed command's cluster prints its server log last: its own lines come first here.
    err = result.stderr.decode(errors="replace").splitlines()
    err = [line for line in err if not re.match(r"^\d{4}-\d\d-\d\d ", line)] + ["(server log lines left out)"]
    return "exit %d\n--- stdout:\n%s\n--- stderr:\n%s" % (
        result.returncode, result.stdout.decode(errors="replace")[-3000:], "\n".join(err)[-4000:])


def psql(database, *args, user=None, password=None, env=None):
    env = dict(env or os.environ)
    if user:
        env["PGUSER"] = user
        env["PGPASSWORD"] = password
    return run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database, *args], env=env)


def value(database, sql):
    result = psql(database, "-At", "-c", sql)
    expect(result.returncode == 0, sql + "\n" + shown(result))
    return result.stdout.decode().strip()


def without_runtime_folder():
    """The environment of a person's shell without a login session: no XDG_RUNTIME_DIR."""
    env = dict(os.environ)
    env.pop("XDG_RUNTIME_DIR", None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


class ScratchDatabase:
    """A database of the current cluster for one case, dropped at the end."""

    def __init__(self, template=None):
        self.name = "vorka_tools_%d" % os.getpid()
        args = ["createdb", self.name] + (["-T", template] if template else [])
        result = run(args)
        expect(result.returncode == 0, shown(result))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        run(["dropdb", "--if-exists", "--force", self.name])


# ---- tools/with-database ----

def with_database_keeps_standard_output():
    env = without_runtime_folder()
    # Any command: its standard output alone, its exit status kept; the cluster's lines elsewhere.
    for command, status, stdout in [(["sh", "-c", "printf 'a\\nb\\n'"], 0, b"a\nb\n"),
                                    (["sh", "-c", "echo out; echo err >&2; exit 3"], 3, b"out\n")]:
        result = run([WITH_DATABASE, *command], env=env)
        expect(result.returncode == status and result.stdout == stdout, shown(result))
        expect(b"cluster" in result.stderr, "the cluster's own lines are missing from standard error:\n" + shown(result))

    # The README's CSV command writes the CSV the host writes, and Qt says nothing of a runtime folder.
    with ScratchDatabase(os.environ["VORKA_TEMPLATE_DB"]) as db:
        inside = run([HOST, "--rows", *CSV_REPORT], env=dict(env, PGDATABASE=db.name))
    expect(inside.returncode == 0 and inside.stdout.startswith(b"MES,"), shown(inside))
    result = run([WITH_DATABASE, HOST, "--rows", *CSV_REPORT], env=env)
    expect(result.returncode == 0, shown(result))
    expect(result.stdout == inside.stdout, "the CSV differs from the host's own:\n" + shown(result))
    expect(b"XDG_RUNTIME_DIR" not in result.stderr, "Qt's runtime-folder warning is shown:\n" + shown(result))

    # A workbook and a PDF streamed to standard output arrive whole.
    report = ["--company", "1", "--year", "2024", "--month", "00", "--kind", "benefited", "--detail", "analytic"]
    result = run([WITH_DATABASE, HOST, "--xlsx", "/dev/stdout", *report[2:]], env=env)
    expect(result.returncode == 0, shown(result))
    expect(result.stdout.startswith(b"PK\x03\x04"), "the workbook does not start the output:\n" + shown(result))
    with zipfile.ZipFile(io.BytesIO(result.stdout)) as workbook:
        expect("xl/workbook.xml" in workbook.namelist() and workbook.testzip() is None, "a damaged workbook")
    result = run([WITH_DATABASE, HOST, "--pdf", "/dev/stdout", *report[2:]], env=env)
    expect(result.returncode == 0, shown(result))
    expect(result.stdout.startswith(b"%PDF-") and result.stdout.rstrip().endswith(b"%%EOF"),
           "the PDF is not the whole output:\n" + shown(result))


# ---- every tool's --help ----

def every_tool_answers_help():
    tools = sorted(p for folder in (ROOT / "tools", ROOT / "tools" / "lib") for p in folder.iterdir()
                   if p.is_file() and os.access(p, os.X_OK))
    expect(len(tools) >= 12, "tools found: %s" % tools)
    failed = []
    with tempfile.TemporaryDirectory() as scratch:
        for tool in tools:
            try:
                # Run from an empty folder: a tool that took "--help" for a folder would write there.
                result = run([tool, "--help"], timeout=30, cwd=scratch)
            except Failure as error:
                failed.append("%s: %s" % (tool.name, error))
                continue
            if result.returncode != 0 or b"Usage:" not in result.stdout or result.stderr:
                failed.append("%s: %s" % (tool.name, shown(result)))
        expect(not os.listdir(scratch), "--help left files behind: %s" % os.listdir(scratch))
    expect(not failed, "\n".join(failed))


# ---- a missing build folder ----

def setup_configures_a_missing_build_folder():
    # tools/shots builds its programs through tools/setup, so a fresh clone gets its build folder.
    with tempfile.TemporaryDirectory() as scratch:
        build = Path(scratch) / "build"
        # "help", the build tool's list of targets, builds nothing: only what is named is built.
        result = run([ROOT / "tools" / "setup", build, "help"], timeout=300,
                     env=dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL="2"))
        expect(result.returncode == 0, shown(result))
        expect((build / "CMakeCache.txt").is_file() and (build / "build.ninja").is_file(), "not configured")
        expect(b"vorka_estornos" in result.stdout, "the target named was not run:\n" + shown(result))
        expect(not list(build.glob("bin/*")), "more than the target named was built: %s" % list(build.glob("bin/*")))


# ---- the install steps ----

def dump_of(database, what):
    result = run(["pg_dump", what, "--no-owner", database])
    expect(result.returncode == 0, shown(result))
    # pg_dump guards its output with a new random key each time.
    return [line for line in result.stdout.decode().splitlines() if not re.match(r"^\\(un)?restrict ", line)]


def schema_of(database):
    return dump_of(database, "--schema-only")


def rows_of(database):
    """Every table's rows, in order; the generated items' surrogate keys (id_item) are drawn anew on
    each run and left out."""
    tables = value(database, "select string_agg(format('%I.%I', schemaname, tablename), ' ' order by 1)"
                             " from pg_tables where schemaname like 'vorka%' or schemaname = 'public'").split()
    expect(len(tables) > 20, "tables: %s" % tables)
    sql = " union all ".join(
        "select '%s', count(*), md5(coalesce(string_agg(r, E'\\n' order by r), ''))"
        " from (select (to_jsonb(t) - 'id_item')::text r from %s t) s" % (table, table) for table in tables)
    return value(database, sql)


def install_steps_run_twice():
    with ScratchDatabase() as db:
        for script in ("install-role.sql", "install-role.sql", "install-objects.sql"):
            result = psql(db.name, "-f", ROOT / "db" / script)
            expect(result.returncode == 0 and not result.stdout, script + ":\n" + shown(result))
        objects = schema_of(db.name)
        result = psql(db.name, "-f", ROOT / "db" / "install-objects.sql")
        expect(result.returncode == 0 and not result.stdout, "install-objects.sql again:\n" + shown(result))
        expect(schema_of(db.name) == objects, "a second install-objects.sql changed the objects")
        # The objects alone: no company, no right, no document.
        expect(value(db.name, "select (select count(*) from vorka_fis.empresa) + (select count(*) from vorka.usuario_empresa)"
                              " + (select count(*) from vorka.permissao_janela)"
                              " + (select count(*) from vorka_fis.item_nota_saida_icms)") == "0",
               "install-objects.sql wrote data")

        result = psql(db.name, "-f", ROOT / "db" / "install-demo.sql")
        expect(result.returncode == 0 and not result.stdout, "install-demo.sql:\n" + shown(result))
        demo_objects, demo_rows = schema_of(db.name), rows_of(db.name)
        expect("vorka_fis.item_nota_saida_icms|2400|" in demo_rows, "the demo data is missing:\n" + demo_rows)
        # Statistics of every table the load wrote, the small lists included.
        unanalysed = value(db.name, "select string_agg(n.nspname || '.' || c.relname, ', ') from pg_class c"
                                    " join pg_namespace n on n.oid = c.relnamespace"
                                    " where c.relkind = 'r' and n.nspname like 'vorka%' and c.reltuples < 0")
        expect(unanalysed == "", "tables without statistics after the demo load: " + unanalysed)
        result = psql(db.name, "-f", ROOT / "db" / "install-demo.sql")
        expect(result.returncode == 0 and not result.stdout, "install-demo.sql again:\n" + shown(result))
        expect(schema_of(db.name) == demo_objects, "a second install-demo.sql changed the objects")
        expect(rows_of(db.name) == demo_rows, "a second install-demo.sql changed the rows")


# ---- an administrator's road, on a cluster of its own ----

def administrator_road():
    result = run([WITH_DATABASE, "--empty", sys.executable, __file__, "--inside", "administrator_road"],
                 timeout=600, env=without_runtime_folder())
    expect(result.returncode == 0, shown(result))


def administrator_road_inside():
    """db/README.md's steps on a fresh cluster: the superuser makes the role, a database owner without
    CREATEROLE installs the objects and the demo data, a plain login granted as documented runs a
    report through vorka-host."""
    owner, owner_password = "erp_dono", "senha-dono"
    login, login_password = "maria", "senha-maria"
    for sql in ["create role %s login password '%s'" % (owner, owner_password),
                "create database erp owner %s" % owner,
                "create role %s login password '%s'" % (login, login_password)]:
        result = psql("postgres", "-c", sql)
        expect(result.returncode == 0, sql + "\n" + shown(result))

    def as_owner(*args):
        return psql("erp", *args, user=owner, password=owner_password)

    # Before the role: the objects step says what to run first; the owner may not make the role.
    result = as_owner("-f", ROOT / "db" / "install-objects.sql")
    expect(result.returncode != 0 and b"vorka_user" in result.stderr and b"install-role.sql" in result.stderr,
           shown(result))
    result = as_owner("-f", ROOT / "db" / "install-role.sql")
    expect(result.returncode != 0 and b"permission denied to create role" in result.stderr, shown(result))

    result = psql("postgres", "-f", ROOT / "db" / "install-role.sql")
    expect(result.returncode == 0, shown(result))
    for script in ("install-objects.sql", "install-demo.sql"):
        result = as_owner("-f", ROOT / "db" / script)
        expect(result.returncode == 0, script + "\n" + shown(result))
    # The rights exactly as the README's "Access rights" grants them to maria.
    lines = readme_text().splitlines()
    first = next(i for i, line in enumerate(lines) if line.startswith("    insert into vorka.permissao_janela"))
    block = []
    for line in lines[first:]:
        if not line.startswith("    "):
            break
        block.append(line.strip())
    rights = "\n".join(block)
    result = as_owner("-c", rights)
    expect(result.returncode == 0, shown(result))

    def report_as(user, password):
        conninfo = "dbname=erp user=%s password=%s" % (user, password)
        return run([HOST, "--conninfo", conninfo, "--rows", *CSV_REPORT])

    # Rights rows alone are not enough: the login must be a member of the library's role.
    result = report_as(login, login_password)
    expect(result.returncode != 0 and b"permission denied for schema" in result.stderr, shown(result))
    result = psql("postgres", "-c", "grant vorka_user to %s" % login)
    expect(result.returncode == 0, shown(result))
    granted = report_as(login, login_password)
    expect(granted.returncode == 0 and granted.stdout.count(b"\n") == 13, shown(granted))
    expect(b"wrote session row *BDE*LANGUAGE" in granted.stderr, shown(granted))
    # The same figures as the demo's own user, who installed them.
    installer = report_as(owner, owner_password)
    expect(installer.returncode == 0 and installer.stdout == granted.stdout, shown(installer))


# ---- the benchmark's targets ----

STATEMENT_LINE = re.compile(rb"^(Qr_\w+ \(MES \d\d\)) +(\d+) +\d+ +[\d.]+ +[\d.]+ +([\d.]+) +([\d.]+)x ", re.M)


def bench_names_each_missed_target():
    # A small year, so that some figures miss (a statement's fixed cost outweighs a bare scan's)
    # and others may not: every miss, and only a miss, has its line and the exit status says so.
    result = run([BUILD / "bench" / "estorno_bench", "--scales", "2000", "--runs", "1"], timeout=600)
    figures = STATEMENT_LINE.findall(result.stdout)
    expect(len(figures) == 4, shown(result))
    misses = [line for line in result.stdout.splitlines() if line.startswith(b"MISSED TARGET: ")]
    missed = 0
    for name, items, ratio, target in figures:
        if float(ratio) == float(target):
            continue  # rounded in print: either verdict is right
        said = [line for line in misses if line.startswith(b"MISSED TARGET: " + name + b" on " + items + b" items")]
        expect(len(said) == (1 if float(ratio) > float(target) else 0), "%s at %sx, target %sx:\n%s" % (
            name.decode(), ratio.decode(), target.decode(), shown(result)))
        missed += len(said)
    expect(len(misses) == missed, shown(result))
    expect(result.returncode == (1 if misses else 0), shown(result))
    expect(misses or b"Every figure is within its target." in result.stdout, shown(result))


# ---- the README's commands ----

def readme_text():
    return (ROOT / "README.md").read_text(encoding="utf-8")


def readme_commands_write_into_out():
    # Files the README's commands write go to out/ (ignored by git) or a device, so the checkout
    # stays clean; FILE and DIR are placeholders.
    commands = re.sub(r"\\\n\s*", " ", readme_text())  # a command continued on the next line is one
    written = []
    for line in commands.splitlines():
        if line.startswith("    ") and "vorka-host" in line:
            written += re.findall(r"(?:--pdf|--xlsx|--wsdl|>) +(\S+)", line)
    expect(written, "no command of the README writes a file")
    stray = [path for path in written if not re.match(r"^(out/|/dev/|[A-Z]+$)", path)]
    expect(not stray, "README commands write into the checkout: %s" % stray)


CASES = {f.__name__: f for f in [with_database_keeps_standard_output, every_tool_answers_help,
                                 setup_configures_a_missing_build_folder, install_steps_run_twice,
                                 administrator_road, bench_names_each_missed_target, readme_commands_write_into_out]}
INSIDE = {"administrator_road": administrator_road_inside}


def main(arguments):
    if arguments == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(arguments) == 2 and arguments[0] == "--inside" and arguments[1] in INSIDE:
        cases = [INSIDE[arguments[1]]]
    else:
        unknown = [a for a in arguments if a not in CASES]
        if unknown or not arguments:
            print("unknown cases: %s (--list names them)" % ", ".join(unknown), file=sys.stderr)
            return 2
        cases = [CASES[a] for a in arguments]
    failed = 0
    for case in cases:
        try:
            case()
            print("ok   %s" % case.__name__)
        except Failure as error:
            failed += 1
            print("FAIL %s: %s" % (case.__name__, error))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
