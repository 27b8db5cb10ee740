"""The user journeys' driver: an X display with a window manager, the real host on it, and the
gestures and readings a person has (keys, clicks, windows seen, the clipboard, files written).

Everything that waits polls with a deadline; nothing sleeps for a fixed time alone.
"""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

SKIP = 77  # ctest's SKIP_RETURN_CODE for the journeys

# Several seconds for anything a window does; a report that runs a statement gets more.
DEADLINE = 15.0


class JourneyFailure(AssertionError):
    pass


def poll(what, check, timeout=DEADLINE, interval=0.1):
    """Calls check() until it returns something true, and returns that; fails after timeout."""
    end = time.monotonic() + timeout
    last = None
    while True:
        last = check()
        if last:
            return last
        if time.monotonic() > end:
            raise JourneyFailure(f"waited {timeout:.0f} s for {what}")
        time.sleep(interval)


def _which(program):
    return shutil.which(program) is not None


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


class Display:
    """Xvfb on a free display (Xvfb picks it) with openbox running on it."""

    def __init__(self, workdir, width=1280, height=1024):
        self.workdir = workdir
        self.width, self.height = width, height
        self.xvfb = None
        self.wm = None
        self.name = None

    def start(self):
        if not _which("Xvfb"):
            return False
        missing = [p for p in ("openbox", "xdotool", "xclip", "xprop", "xwininfo", "pdftotext") if not _which(p)]
        if missing:
            raise JourneyFailure("missing programs: " + ", ".join(missing) + " (tools/packages.txt)")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.workdir, "xvfb.log"), "w"))
        os.close(write_end)
        number = b""
        end = time.monotonic() + DEADLINE
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk or time.monotonic() > end:
                    break
                number += chunk
        if not number.strip():
            self.stop()
            return False
        self.name = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.name
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.workdir, "openbox.log"), "w"))
        # openbox is up once it has announced itself on the root window.
        poll("openbox to manage the display",
             lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))
        return True

    def env(self):
        environment = dict(os.environ)
        environment["DISPLAY"] = self.name
        environment.pop("WAYLAND_DISPLAY", None)
        environment["QT_QPA_PLATFORM"] = "xcb"
        return environment

    def run(self, command, check=True, input=None):
        done = subprocess.run(command, env=self.env(), capture_output=True, text=True, input=input, timeout=30)
        if check and done.returncode != 0:
            raise JourneyFailure(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return done.stdout

    def stop(self):
        if hasattr(self, "_xlib"):
            x11, _, connection = self._xlib
            x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
            x11.XCloseDisplay(connection)
            del self._xlib
        for process in (self.wm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    # --- what a person sees -------------------------------------------------------------------

    def windows(self, name, pid=None):
        """Ids of the visible windows whose title matches the regular expression `name`."""
        command = ["xdotool", "search", "--all", "--onlyvisible"]
        if pid:
            command += ["--pid", str(pid)]
        command += ["--name", name]
        return [int(w) for w in self.run(command, check=False).split()]

    def wait_window(self, name, pid=None, timeout=DEADLINE):
        return poll(f"a window named /{name}/", lambda: (self.windows(name, pid) or [None])[0], timeout)

    def wait_no_window(self, name, pid=None, timeout=DEADLINE):
        poll(f"no window named /{name}/", lambda: not self.windows(name, pid), timeout)

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        text = self.run(["xwininfo", "-id", str(window)])
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", text).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def settled_geometry(self, window):
        """The geometry once the window stays put (a window manager may move a window it has
        just mapped)."""
        last = [None]

        def settled():
            now = self.geometry(window)
            same, last[0] = now == last[0], now
            return same and now
        return poll("the window to settle", settled, interval=0.3)

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out else None

    def window_name(self, window):
        return self.run(["xdotool", "getwindowname", str(window)], check=False).strip()

    def popups(self, pid):
        """Geometry of the drop-down lists and menus of the process shown now: the mapped
        override-redirect windows it owns."""
        found = []
        tree = self.run(["xwininfo", "-root", "-children"], check=False)
        for match in re.finditer(r"^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s", tree, re.M):
            window, width, height = int(match.group(1), 16), int(match.group(2)), int(match.group(3))
            if width <= 3 or height <= 3:
                continue
            attributes = self.run(["xwininfo", "-id", str(window)], check=False)
            if "IsViewable" not in attributes or "Override Redirect State: yes" not in attributes:
                continue
            owner = re.search(r"= (\d+)", self.run(["xprop", "-id", str(window), "_NET_WM_PID"], check=False))
            if owner and int(owner.group(1)) == pid:
                found.append(self.geometry(window))
        return found

    def cursor(self):
        """(name, serial) of the pointer's cursor as the X server shows it now (XFixes): a themed
        cursor has its name ("left_ptr"), each frame of an animated one a serial of its own."""
        if not hasattr(self, "_xlib"):
            x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
            x11.XFree.argtypes = [ctypes.c_void_p]
            xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
            xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
            connection = x11.XOpenDisplay(self.name.encode())
            if not connection:
                raise JourneyFailure("cannot open the display to read the cursor")
            self._xlib = (x11, xfixes, connection)
        x11, xfixes, connection = self._xlib
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            raise JourneyFailure("the X server gives no cursor image (XFixes)")
        shown = (image.contents.name or b"").decode(), image.contents.cursor_serial
        x11.XFree(image)
        return shown

    def clipboard(self):
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env(), capture_output=True,
                              timeout=10)
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None

    def set_clipboard(self, text):
        # xclip stays to serve the selection until someone else takes it.
        subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=self.env(), stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).communicate(text.encode(), timeout=10)

    def screenshot(self, path):
        """Saves the screen for people to look at (as PNG when ImageMagick is there); returns the
        file written."""
        if not _which("xwd"):
            return None
        with open(path, "wb") as out:
            subprocess.run(["xwd", "-root", "-silent"], env=self.env(), stdout=out, timeout=30)
        if _which("convert"):
            png = path[:-4] + ".png"
            subprocess.run(["convert", path, png], timeout=60, capture_output=True)
            if os.path.exists(png):
                os.unlink(path)
                return png
        return path

    # --- what a person does ------------------------------------------------------------------

    def key(self, *keys):
        """Presses each key chord in turn (xdotool names: Return, Escape, alt+v, ctrl+f, F3)."""
        for chord in keys:
            self.run(["xdotool", "key", "--clearmodifiers", chord])
            time.sleep(0.05)

    def type(self, text):
        self.run(["xdotool", "type", "--clearmodifiers", "--delay", "15", text])

    def move(self, x, y):
        # --sync waits for the pointer to move, which it never does when it is there already.
        where = re.findall(r"[xy]:(-?\d+)", self.run(["xdotool", "getmouselocation"], check=False))
        if [int(v) for v in where[:2]] != [x, y]:
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])

    def click(self, x, y, button=1):
        self.move(x, y)
        self.run(["xdotool", "click", str(button)])

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", str(window)], check=False)


class Database:
    """A copy of the stand-in database for one journey, dropped at the end."""

    def __init__(self):
        template = os.environ.get("VORKA_TEMPLATE_DB")
        if not template:
            raise JourneyFailure("VORKA_TEMPLATE_DB is not set: run the journeys through tools/with-database")
        self.name = f"j_{os.getpid()}_{uuid.uuid4().hex[:10]}"
        self.sql(f"create database {self.name} template {template}", database="postgres")

    def sql(self, statement, database=None):
        done = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", database or self.name,
                               "-c", statement], capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise JourneyFailure(f"psql failed: {done.stderr.strip()}")
        return done.stdout.strip()

    def drop(self):
        subprocess.run(["psql", "-X", "-q", "-d", "postgres", "-c", f"drop database if exists {self.name} with (force)"],
                       capture_output=True, timeout=60)


class Host:
    """One run of the real vorka-host with its windows on the display."""

    def __init__(self, session, arguments, environment=None):
        self.session = session
        self.arguments = arguments
        log = os.path.join(session.workdir, f"host-{len(session.hosts) + 1}")
        self.out_path, self.err_path = log + ".out", log + ".err"
        env = session.display.env()
        env["PGDATABASE"] = session.database.name
        env.update(environment or {})
        self.process = subprocess.Popen([session.host_program] + arguments, env=env, cwd=session.workdir,
                                        stdout=open(self.out_path, "w"), stderr=open(self.err_path, "w"))
        self.pid = self.process.pid

    def alive(self):
        return self.process.poll() is None

    def output(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as out, \
                open(self.err_path, encoding="utf-8", errors="replace") as err:
            return out.read() + err.read()

    def describe_end(self):
        code = self.process.poll()
        if code is None:
            return "still running"
        if code < 0:
            return f"killed by signal {signal.Signals(-code).name}"
        return f"exit code {code}"

    def assert_alive(self, what=""):
        if not self.alive():
            raise JourneyFailure(f"the host ended ({self.describe_end()}){' ' + what if what else ''}; its output:\n"
                                 + self.output()[-3000:])

    def wait_end(self, timeout=DEADLINE):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailure(f"the host did not end within {timeout:.0f} s")
        return self.process.returncode

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()


class Session:
    """The display, the database and the hosts of one journey."""

    def __init__(self, name):
        self.name = name
        self.workdir = tempfile.mkdtemp(prefix=f"journey-{name}-")
        self.display = Display(self.workdir)
        self.database = None
        self.hosts = []
        self.host_program = os.environ.get("VORKA_HOST") or os.path.join(
            os.path.dirname(__file__), "..", "..", "build", "bin", "vorka-host")

    def host(self, *arguments, environment=None):
        host = Host(self, list(arguments), environment)
        self.hosts.append(host)
        return host

    def close(self):
        for host in self.hosts:
            host.kill()
        self.display.stop()
        if self.database:
            self.database.drop()


def run_journeys(journeys, selected=None):
    """Runs the journeys (name → function(session)); returns the process's exit code."""
    if selected:
        journeys = {name: journeys[name] for name in selected}
    failures = []
    keep_all = bool(os.environ.get("VORKA_JOURNEY_KEEP"))
    shots = os.environ.get("VORKA_JOURNEY_SHOTS") or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "out", "journey-shots")
    for name, journey in journeys.items():
        session = Session(name)
        keep = keep_all
        started = time.monotonic()
        try:
            if not session.display.start():
                print(f"SKIP {name}: no X server could start (Xvfb) here")
                return SKIP
            session.database = Database()
            journey(session)
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)")
        except Exception as failure:  # noqa: BLE001 - every failure is reported with the journey's name
            failures.append(name)
            print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {failure}")
            try:
                os.makedirs(shots, exist_ok=True)
                shot = session.display.screenshot(os.path.join(shots, f"{name}.xwd"))
                print(f"     screen saved in {os.path.normpath(shot) if shot else '(no xwd)'}; "
                      f"logs in {session.workdir}")
            except Exception as shot_failure:  # noqa: BLE001
                print(f"     no screenshot: {shot_failure}")
            keep = True
        finally:
            session.close()
            if not keep:
                shutil.rmtree(session.workdir, ignore_errors=True)
        sys.stdout.flush()
    if failures:
        print(f"{len(failures)} of {len(journeys)} journeys failed: {', '.join(failures)}")
        return 1
    return 0
