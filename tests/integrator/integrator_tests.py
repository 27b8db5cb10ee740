#!/usr/bin/env python3
"""The library as an integrator gets it: its exported symbols against its header, what
`cmake --install` puts where, and the Debian packages `cpack -G DEB` makes, unpacked into a scratch
root (dpkg -x), with a C host (host/integrator.c) built against the unpacked files once through
find_package and once through pkg-config, run against a database made from the packaged scripts.

    integrator_tests.py NAME...      runs those cases
    integrator_tests.py --list       names them

Run it inside tools/with-database (the packages case makes a database with the PG* variables).
VORKA_BUILD names the build folder (default: build/ of the checkout); VORKA_LIBRARY_FILE the built
library, CXX the C++ compiler (default c++).
"""
import gzip
import os
import re
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "tools"))
from tools_tests import BUILD, Failure, ScratchDatabase, expect, run, shown  # noqa: E402

HEADER = ROOT / "include" / "vorka_estornos.h"
VERSION_SCRIPT = ROOT / "src" / "plugin" / "vorka_estornos.map"
RUNTIME_PACKAGES = ROOT / "tools" / "packages-runtime.txt"
INTEGRATOR = Path(__file__).resolve().parent / "host"
LIBRARY = Path(os.environ.get("VORKA_LIBRARY_FILE", BUILD / "bin" / "libvorka_estornos.so"))
SYMBOL_VERSION = "VORKA_0.1"
# Package, component of the install rules, and files each must hold (relative to /usr).
MULTIARCH = run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"]).stdout.decode().strip()
LIB = "lib/" + MULTIARCH
PACKAGES = {
    "libvorka-estornos0": [LIB + "/libvorka_estornos.so.0", LIB + "/libvorka_estornos.so.0.1"],
    "libvorka-estornos-dev": ["include/vorka_estornos.h", LIB + "/libvorka_estornos.so",
                              LIB + "/cmake/VorkaEstornos/VorkaEstornosConfig.cmake",
                              LIB + "/cmake/VorkaEstornos/VorkaEstornosConfigVersion.cmake",
                              LIB + "/pkgconfig/vorka-estornos.pc", "share/doc/vorka-estornos/README.md"],
    "vorka-estornos-db": ["share/vorka-estornos/db/README.md", "share/vorka-estornos/db/install.sql",
                          "share/vorka-estornos/db/install-role.sql", "share/vorka-estornos/db/install-objects.sql",
                          "share/vorka-estornos/db/install-demo.sql", "share/vorka-estornos/db/core/session.sql"],
    "vorka-estornos-host": ["bin/vorka-host", "share/man/man1/vorka-host.1.gz"],
}


def checked(args, **kwargs):
    result = run(args, **kwargs)
    expect(result.returncode == 0, " ".join(map(str, args)) + "\n" + shown(result))
    return result.stdout.decode()


# ---- the header, the version script and the symbol table ----

def header_declarations(text):
    """The functions the header declares and the typedef names it gives, read from its text."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r"^\s*#\s*ifdef\s+__cplusplus.*?^\s*#\s*endif[^\n]*", " ", text, flags=re.S | re.M)
    text = re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)
    text = re.sub(r"\{[^{}]*\}", " ", text)  # enum bodies
    functions, typedefs = [], []
    for statement in (s.strip() for s in text.split(";")):
        if statement.startswith("typedef"):
            pointer = re.search(r"\(\s*\*\s*(\w+)\s*\)\s*\(", statement)
            if pointer:
                typedefs.append(pointer.group(1))
        elif re.match(r"^[\w\s\*]+?\b(\w+)\s*\(", statement) and not statement.startswith("enum"):
            functions.append(re.match(r"^[\w\s\*]+?\b(\w+)\s*\(", statement).group(1))
    return functions, typedefs


def version_script_globals(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    node = re.search(r"(\S+)\s*\{\s*global\s*:(.*?)local\s*:\s*\*\s*;\s*\}\s*;", text, flags=re.S)
    expect(node, "%s has no node \"NAME { global: ...; local: *; };\"" % VERSION_SCRIPT)
    return node.group(1), [name.strip() for name in node.group(2).split(";") if name.strip()]


def exported_symbols(library):
    """nm -D --defined-only: the functions of the dynamic symbol table with their version, and
    anything else it holds."""
    functions, others = {}, []
    for line in checked(["nm", "-D", "--defined-only", library]).splitlines():
        fields = line.split()
        kind, name = (fields[1], fields[2]) if len(fields) == 3 else ("", line)
        if kind == "T":
            bare, _, version = name.partition("@")
            # "NAME@@VERSION": the default version, which a new link and dlsym take.
            functions[bare] = version.lstrip("@") + (" (default)" if version.startswith("@") else "")
        elif not (kind == "A" and name == SYMBOL_VERSION):
            others.append(line.strip())
    return functions, others


def check_exports(library):
    """The library exports the header's functions, each at the default symbol version, and nothing
    else; the version script names the same; every declaration has its typedef NAME_fn."""
    functions, typedefs = header_declarations(HEADER.read_text())
    expect(len(functions) >= 16 and "DBSync" in functions and "vorka_version" in functions,
           "the header's functions were not read: %s" % functions)
    problems = []
    node, listed = version_script_globals(VERSION_SCRIPT.read_text())
    if node != SYMBOL_VERSION:
        problems.append("the version script's node is %s, not %s" % (node, SYMBOL_VERSION))
    exported, others = exported_symbols(library)
    for name in functions:
        if name + "_fn" not in typedefs:
            problems.append("%s has no typedef %s_fn in the header" % (name, name))
        if name not in listed:
            problems.append("%s is not in %s" % (name, VERSION_SCRIPT.relative_to(ROOT)))
        if name not in exported:
            problems.append("%s is declared in the header but not exported" % name)
        elif exported[name] != SYMBOL_VERSION + " (default)":
            problems.append("%s is exported with the version \"%s\", not %s as its default"
                            % (name, exported[name], SYMBOL_VERSION))
    for name in sorted(set(listed) - set(functions)):
        problems.append("%s is in the version script but not declared in the header" % name)
    for name in sorted(set(exported) - set(functions)):
        problems.append("%s is exported but not declared in the header" % name)
    problems += ["exported but not a function of the header: " + line for line in others]
    expect(not problems, "%s:\n  " % library + "\n  ".join(problems))
    return functions


def check_typedefs_match(functions):
    """Each NAME_fn is NAME's own type (compiled), and the header is C as well as C++."""
    with tempfile.TemporaryDirectory() as scratch:
        source = Path(scratch) / "typedefs.cpp"
        source.write_text('#include "vorka_estornos.h"\n#include <type_traits>\n' + "".join(
            'static_assert(std::is_same_v<decltype(&%s), %s_fn>, "%s_fn is not the signature of %s");\n'
            % (name, name, name, name) for name in functions))
        checked([os.environ.get("CXX", "c++"), "-std=c++20", "-fsyntax-only", "-I", ROOT / "include", source])
        c_source = Path(scratch) / "header.c"
        c_source.write_text('#include "vorka_estornos.h"\n')
        checked(["cc", "-std=c99", "-Wall", "-Wextra", "-Wpedantic", "-Werror", "-fsyntax-only",
                 "-I", ROOT / "include", c_source])


def only_the_c_api_is_exported():
    check_typedefs_match(check_exports(LIBRARY))


def header_parser_reads_what_it_must():
    """The checks above fail when an export lacks its typedef or its line in the version script."""
    functions, typedefs = header_declarations(
        "/* int not_this(void); */\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
        "typedef int (*cb)(void* context, const char* data);\nenum e { A = 0, B = 1 };\n"
        "const char* vorka_new(void);\nint vorka_two(int a,\n    cb write);\n"
        "typedef int (*vorka_two_fn)(int a, cb write);\n"
        "#ifdef __cplusplus\n}\n#endif\n")
    expect(functions == ["vorka_new", "vorka_two"], "functions read: %s" % functions)
    expect(typedefs == ["cb", "vorka_two_fn"], "typedefs read: %s" % typedefs)
    node, listed = version_script_globals("/* c */ VORKA_0.1 {\n global:\n  a;\n  b;\n local:\n  *;\n};\n")
    expect((node, listed) == ("VORKA_0.1", ["a", "b"]), "version script read: %s %s" % (node, listed))


# ---- cmake --install ----

def cmake_install_puts_each_file_in_place():
    with tempfile.TemporaryDirectory() as scratch:
        prefix = Path(scratch) / "prefix"
        checked(["cmake", "--install", BUILD, "--prefix", prefix])
        for files in PACKAGES.values():
            for name in files:
                expect((prefix / name).exists(), "cmake --install did not install %s" % name)
        library = prefix / LIB / "libvorka_estornos.so.0.1"
        expect(os.readlink(prefix / LIB / "libvorka_estornos.so.0") == library.name, "the soname link")
        soname = re.search(r"SONAME\s+(\S+)", checked(["objdump", "-p", library]))
        expect(soname and soname.group(1) == "libvorka_estornos.so.0", "soname: %s" % soname)
        pc = (prefix / LIB / "pkgconfig" / "vorka-estornos.pc").read_text()
        expect("prefix=%s\n" % prefix in pc, "the pkg-config file names another prefix:\n" + pc)


# ---- the Debian packages, unpacked, and a host built against them ----

def package_field(deb, field):
    return checked(["dpkg-deb", "-f", deb, field]).strip()


def depends_names(depends):
    return {re.match(r"\s*([a-z0-9][a-z0-9.+-]*)", d).group(1) for d in depends.split(",") if d.strip()}


def runtime_packages():
    return {line.strip() for line in RUNTIME_PACKAGES.read_text().splitlines()
            if line.strip() and not line.startswith("#")}


def check_packages(out):
    debs = {package_field(deb, "Package"): deb for deb in out.glob("*.deb")}
    expect(set(debs) == set(PACKAGES), "cpack made %s" % sorted(debs))
    project = (ROOT / "CMakeLists.txt").read_text()
    version = re.search(r"^project\(vorka_estornos VERSION ([0-9.]+)", project, re.M).group(1)
    for name, deb in debs.items():
        listed = {line.split(None, 5)[5].split(" -> ")[0].lstrip(".") for line in
                  checked(["dpkg-deb", "-c", deb]).splitlines()}
        for path in PACKAGES[name]:
            expect("/usr/" + path in listed, "%s lacks /usr/%s: %s" % (name, path, sorted(listed)))
        for other, files in PACKAGES.items():
            if other != name:
                twice = listed & {"/usr/" + path for path in files}
                expect(not twice, "%s also holds %s of %s" % (name, twice, other))
        expect(package_field(deb, "Version") == version, "%s's version is not %s" % (name, version))

    # The library's dependencies: what dpkg-shlibdeps found it linking and what it loads, which is
    # what tools/packages-runtime.txt lists.
    depends = package_field(debs["libvorka-estornos0"], "Depends")
    expect(depends_names(depends) == runtime_packages(),
           "libvorka-estornos0 depends on %s; tools/packages-runtime.txt lists %s"
           % (sorted(depends_names(depends)), sorted(runtime_packages())))
    expect(re.search(r"libqt6widgets6 \(>= [0-9.]+\)", depends) and re.search(r"libpq5 \(>= ", depends),
           "no versioned dependencies from dpkg-shlibdeps: " + depends)
    for name in ("libvorka-estornos-dev", "vorka-estornos-host"):
        expect("libvorka-estornos0 (= %s)" % version in package_field(debs[name], "Depends"),
               "%s does not depend on this very library" % name)
    expect(package_field(debs["vorka-estornos-db"], "Architecture") == "all", "the scripts' package is not arch all")
    return debs


def check_debug_symbols(out, root):
    """The library is packaged stripped; its debug symbols are in its -dbgsym package, under its
    build id."""
    library = root / "usr" / LIB / "libvorka_estornos.so.0.1"
    sections = checked(["readelf", "-S", "-W", library])
    expect(".debug_info" not in sections, "the packaged library is not stripped")
    expect(library.stat().st_size < 8 << 20, "the packaged library is %d bytes" % library.stat().st_size)
    if ".debug_info" not in checked(["readelf", "-S", "-W", LIBRARY]):
        return  # a build without debug information (VORKA_BUILD_TYPE=Release) has none to keep apart
    build_id = re.search(r"Build ID: ([0-9a-f]+)", checked(["readelf", "-n", library])).group(1)
    dbgsym = [d for d in out.glob("*.ddeb") if package_field(d, "Package") == "libvorka-estornos0-dbgsym"]
    expect(len(dbgsym) == 1, "no libvorka-estornos0-dbgsym package: %s" % list(out.iterdir()))
    debug_root = out / "debug-root"
    checked(["dpkg", "-x", dbgsym[0], debug_root])
    debug_file = debug_root / "usr/lib/debug/.build-id" / build_id[:2] / (build_id[2:] + ".debug")
    expect(debug_file.is_file(), "the debug symbols are not under the library's build id %s" % build_id)
    expect(".debug_info" in checked(["readelf", "-S", "-W", debug_file]), "the debug file holds no .debug_info")


def build_integrators(root, scratch):
    """The C host built against the unpacked files: through find_package and through pkg-config."""
    usr = root / "usr"
    by_cmake = scratch / "by-cmake"
    checked(["cmake", "-S", INTEGRATOR, "-B", by_cmake, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
             "-DCMAKE_PREFIX_PATH=%s" % usr, "--no-warn-unused-cli"])
    checked(["cmake", "--build", by_cmake])
    # pkg-config reads the unpacked .pc file below the scratch root (its folders are /usr/...).
    env = dict(os.environ, PKG_CONFIG_SYSROOT_DIR=str(root), PKG_CONFIG_PATH=str(usr / LIB / "pkgconfig"),
               PKG_CONFIG_LIBDIR="")
    flags = checked(["pkg-config", "--cflags", "--libs", "vorka-estornos"], env=env).split()
    expect("-I%s/include" % usr in flags and "-lvorka_estornos" in flags, "pkg-config: %s" % flags)
    libpq = checked(["pkg-config", "--cflags", "--libs", "libpq"]).split()
    by_pkg_config = scratch / "integrator-pkg-config"
    checked(["cc", "-Wall", "-Wextra", "-Werror", "-o", by_pkg_config, INTEGRATOR / "integrator.c", *flags, *libpq,
             "-ldl", "-Wl,-rpath," + str(usr / LIB)])
    return by_cmake / "integrator-linked", by_pkg_config, by_cmake / "integrator-dlopen"


def run_integrator(program, pdf, database, *library):
    env = dict(os.environ, PGDATABASE=database, QT_QPA_PLATFORM="offscreen")
    output = checked([program, pdf, *library], env=env, timeout=120)
    expect("report written to" in output, output)
    text = checked(["pdftotext", pdf, "-"])
    for line in ("Relatório Sintético de Estornos Consumo Próprio", "Distribuidora Estrela do Sul Ltda",
                 "Ano Calendário: 2024"):
        expect(line in text, "%s's PDF lacks %r:\n%s" % (program.name, line, text[:800]))
    return output


def debian_packages_serve_an_integrator():
    with tempfile.TemporaryDirectory() as name:
        scratch = Path(name)
        out = scratch / "packages"
        # From the build as it is: cpack installs its components again, it compiles nothing.
        checked(["cpack", "-G", "DEB", "-B", out, "--config", BUILD / "CPackConfig.cmake"], cwd=BUILD, timeout=600)
        debs = check_packages(out)
        root = scratch / "root"
        for deb in debs.values():
            checked(["dpkg", "-x", deb, root])
        check_debug_symbols(out, root)
        # The stripped library still exports what its header declares, and only that.
        check_exports(root / "usr" / LIB / "libvorka_estornos.so.0.1")

        # The unpacked vorka-host finds the unpacked library beside its prefix.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("VORKA_LIBRARY", None)
        reports = checked([root / "usr/bin/vorka-host", "--list-reports"], env=env)
        expect(len(reports.splitlines()) == 4, reports)
        man = gzip.decompress((root / "usr/share/man/man1/vorka-host.1.gz").read_bytes()).decode()
        expect(".TH VORKA-HOST" in man and r"\-\-rows" in man and r"\-\-list\-reports" in man,
               "the man page:\n" + man[:2000])

        linked, by_pkg_config, dlopened = build_integrators(root, scratch)
        with ScratchDatabase() as db:
            # The database from the packaged scripts, as an administrator installs it.
            checked(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", db.name,
                     "-f", root / "usr/share/vorka-estornos/db/install.sql"])
            installed = str(root / "usr" / LIB / "libvorka_estornos.so.0")
            for program, library in [(linked, ()), (by_pkg_config, ()), (dlopened, (installed,))]:
                output = run_integrator(program, scratch / (program.name + ".pdf"), db.name, *library)
                loaded = re.search(r"^library (\S+) (\S+)$", output, flags=re.M)
                expect(loaded and loaded.group(1) == "0.1" and os.path.realpath(loaded.group(2)).startswith(str(root)),
                       "%s did not load the unpacked library:\n%s" % (program.name, output))


CASES = {f.__name__: f for f in [only_the_c_api_is_exported, header_parser_reads_what_it_must,
                                 cmake_install_puts_each_file_in_place, debian_packages_serve_an_integrator]}


def main(arguments):
    if arguments == ["--list"]:
        print("\n".join(CASES))
        return 0
    unknown = [a for a in arguments if a not in CASES]
    if unknown or not arguments:
        print("unknown cases: %s (--list names them)" % ", ".join(unknown), file=sys.stderr)
        return 2
    failed = 0
    for name in arguments:
        try:
            CASES[name]()
            print("ok   %s" % name)
        except Failure as error:
            failed += 1
            print("FAIL %s: %s" % (name, error))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
