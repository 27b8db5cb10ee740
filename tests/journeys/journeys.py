#!/usr/bin/env python3
"""User journeys: the real vorka-host and its windows under Xvfb with openbox, used through the
keyboard and the mouse as a person does, each step checked on state (the process alive, the
windows shown and where, a list open or closed, the clipboard, the files written).

    journeys.py              runs every journey
    journeys.py NAME...      runs those
    journeys.py --list       names them

Run it inside tools/with-database (it needs VORKA_TEMPLATE_DB and the PG* variables); VORKA_HOST
names the vorka-host to run (default: build/bin/vorka-host of the checkout).
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import DEADLINE, JourneyFailure, poll, run_journeys  # noqa: E402

# Titles as xdotool matches them (byte-wise: ".*" stands for an accented letter).
REPORT_WINDOW = "^Relat.*rio de Estornos$"
PREVIEW = "^Visualiza.*o$"
INFORMATION_BOX = "^Informa.*o$"
WARNING_BOX = "^Aviso$"
SEARCH_DIALOG = "^Pesquisa"
ERROR_DIALOG = "^Mensagem$"
INCONSISTENCIES = "^Inconsist.*ncias Cont.*beis$"
# A report statement over a whole year may take seconds on the demo database.
REPORT_DEADLINE = 60.0

KINDS = {"own-consumption": 0, "benefited": 1}     # item of "Tipo"
DETAILS = {"analytic": 0, "synthetic": 1}          # item of "Opções"


def expect(condition, message):
    if not condition:
        raise JourneyFailure(message)


# --- reading what a field holds, as a person would: select it all and copy it -------------------

SENTINEL = "\u2400nothing copied\u2400"


def copy_field(session, timeout=5.0):
    """The text of the focused field (Ctrl+A, Ctrl+C), or None when nothing reached the clipboard
    within the timeout: the focus is on something that copies nothing (a button, a list)."""
    display = session.display
    display.set_clipboard(SENTINEL)
    display.key("ctrl+a", "ctrl+c")
    try:
        text = poll("the clipboard to change", lambda: (display.clipboard() or SENTINEL) != SENTINEL and
                    display.clipboard(), timeout=timeout)
    except JourneyFailure:
        return None
    return text


def tab_to_field_holding(session, wanted, most=15):
    """Moves the focus with Tab until the focused field's text is `wanted` (a regex). Tab goes
    round the window, so a second round with more patience finds a field a busy machine was slow
    to copy from in the first."""
    for patience in (0.4, 4.0):
        for _ in range(most):
            session.display.key("Tab")
            text = copy_field(session, timeout=patience)
            if text is not None and re.fullmatch(wanted, text):
                return text
    raise JourneyFailure(f"no field holding /{wanted}/ within {most} Tabs")


# --- the report window -------------------------------------------------------------------------

def open_report_window(session, *extra, environment=None):
    host = session.host("--window", *extra, environment=environment)
    window = session.display.wait_window(REPORT_WINDOW, host.pid, timeout=REPORT_DEADLINE)
    session.display.activate(window)
    return host, window


def choose_report(session, year, month, kind, detail):
    """From the window's first field, by the keyboard alone: Enter after each field."""
    display = session.display
    display.key("Return")                      # company → year
    display.key("ctrl+a")
    display.type(str(year))
    expect(copy_field(session) == str(year), "the year field does not hold the year typed after Enter")
    display.key("Return")                      # year → month
    display.key(*["Down"] * month)             # "<Todos>" is the first entry
    display.key("Return")                      # month → kind (its chosen item)
    display.key(*["Down"] * KINDS[kind])
    display.key("Return")                      # kind → detail (its chosen item, Sintético)
    if DETAILS[detail] == 0:
        display.key("Left")


def open_preview(session, host):
    session.display.key("alt+v")
    preview = session.display.wait_window(PREVIEW, host.pid, timeout=REPORT_DEADLINE)
    host.assert_alive("after Alt+V")
    return preview


def page_box(session):
    """The page the preview shows, read from its page-number box (Ctrl+G goes there)."""
    session.display.key("ctrl+g")
    text = copy_field(session)
    expect(text is not None and text.strip().isdigit(), f"the page-number box reads {text!r}")
    return int(text.strip())


def wait_all_pages(session, host, pages):
    """Waits until the preview has laid out its last page (Ctrl+End reaches it)."""
    def at_end():
        host.assert_alive("while the pages were laid out")
        session.display.key("ctrl+g", "ctrl+End")
        return page_box(session) == pages
    poll(f"page {pages} of the preview", at_end, timeout=REPORT_DEADLINE, interval=0.5)
    session.display.key("ctrl+g", "ctrl+Home")
    poll("page 1 of the preview", lambda: page_box(session) == 1)


def centred_over(box, window, tolerance=40):
    bx, by, bw, bh = box
    wx, wy, ww, wh = window
    dx = (bx + bw / 2) - (wx + ww / 2)
    dy = (by + bh / 2) - (wy + wh / 2)
    return abs(dx) <= tolerance and abs(dy) <= tolerance, (dx, dy)


# --- the unattended export: the pages the window must show ----------------------------------------

def exported_pages(session, year, month, kind, detail):
    """The report's pages as text, printed by the host's unattended export (the same road as the
    window's)."""
    path = os.path.join(session.workdir, f"export-{kind}-{detail}-{month:02d}.pdf")
    if not os.path.exists(path):
        host = session.host("--pdf", path, "--year", str(year), "--month", f"{month:02d}", "--kind", kind,
                            "--detail", detail)
        expect(host.wait_end(REPORT_DEADLINE) == 0, "the export failed: " + host.output()[-2000:])
    return pdf_pages(path)


def pdf_pages(path):
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True, text=True,
                          check=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return pages


def figures(page):
    """A page's numbers (documents, dates, figures), the emission time left out: what tells one
    page of a report from another whatever order a device draws its texts in or cuts of them."""
    page = re.sub(r"Emiss.o:\s*\S+\s+\S+", "", page)
    return sorted(word for word in page.split() if re.fullmatch(r"[\d.,/%]*\d[\d.,/%]*", word))


# --- journeys: the report window ------------------------------------------------------------------

def report_window_keyboard(session):
    """Enter walks the fields in order, the Alt accelerators press the buttons, Esc leaves."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "benefited", "analytic")
    host, window = open_report_window(session)
    server_year = session.database.sql("select extract(year from now())::int")
    # The first field is the company list: Alt+Down opens it, Enter takes the entry shown.
    display.key("alt+Down")
    company_list = poll("the company list to open", lambda: display.popups(host.pid))
    display.key("Return")
    poll("the company list to close", lambda: not display.popups(host.pid))
    # Enter goes to the year, which shows the server's year.
    display.key("Return")
    expect(copy_field(session) == server_year, "Enter on the company list did not go to the year field")
    display.key("ctrl+a")
    display.type("2024")
    display.key("Return")
    # The month list has the focus now: Alt+Down opens it (not the company list again) and
    # Enter takes an entry (MARÇO).
    display.key("alt+Down")
    month_list = poll("the month list to open", lambda: display.popups(host.pid))
    expect(month_list != company_list, "Enter on the year did not go to the month list")
    display.key("Down", "Down", "Down", "Return")
    poll("the month list to close", lambda: not display.popups(host.pid))
    expect(display.windows(REPORT_WINDOW, host.pid), "taking a month from the list closed the window")
    # Enter to the kind (Down: the benefited outputs), Enter to the detail (Left: analytic).
    display.key("Return", "Down", "Return", "Left")
    # Alt+V: the preview of those choices, as many pages as the export of the same report.
    preview = open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    # Alt+S leaves it.
    display.key("alt+s")
    display.wait_no_window(PREVIEW, host.pid)
    host.assert_alive("after Alt+S in the preview")
    expect(display.windows(REPORT_WINDOW, host.pid), "leaving the preview closed the report window too")
    # Alt+I: the print dialog; Esc cancels it and the window stays.
    display.activate(window)
    known = set(display.windows(".*", host.pid))
    display.key("alt+i")
    dialog = poll("the print dialog", lambda: (set(display.windows(".*", host.pid)) - known or {None}).pop())
    display.key("Escape")
    poll("the print dialog to close", lambda: dialog not in display.windows(".*", host.pid))
    host.assert_alive("after cancelling the print dialog")
    expect(display.windows(REPORT_WINDOW, host.pid), "cancelling the print dialog closed the report window")
    # Alt+S leaves the window, and the host goes on.
    display.activate(window)
    display.key("alt+s")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()} after Alt+S")
    expect("the report window was closed" in host.output(), "the host did not see the window close")
    # Esc leaves it too.
    host, window = open_report_window(session)
    display.key("Escape")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()} after Esc")


def esc_on_list(opener):
    def journey(session):
        display = session.display
        host, window, name = opener(session)
        display.key("alt+Down")
        poll("the list to drop down", lambda: display.popups(host.pid))
        display.key("Escape")
        poll("the list to close", lambda: not display.popups(host.pid))
        host.assert_alive("after Esc on the open list")
        expect(display.windows(name, host.pid), "Esc on the open list closed the window, not the list")
        expect(display.active_window() == window, "the window lost the focus when the list closed")
        # The window still answers: Esc now leaves it.
        display.key("Escape")
        display.wait_no_window(name, host.pid)
    return journey


def company_list(session):
    host, window = open_report_window(session)  # the company list is the first field
    return host, window, REPORT_WINDOW


def month_list(session):
    host, window = open_report_window(session)
    session.display.key("Return", "Return")     # company → year → month
    return host, window, REPORT_WINDOW


def zoom_list(session):
    host, window = open_report_window(session)
    preview = open_preview(session, host)
    session.display.key("ctrl+z")               # "Zoom" of the preview's menu: the zoom list
    return host, preview, PREVIEW


# --- journeys: the preview --------------------------------------------------------------------------

def first_page_of_a_new_word(pages):
    """(word, page) of a document number first shown on a later page (the last one that has one),
    or a word of page 1 when there is one page."""
    for number in range(len(pages), 1, -1):
        earlier = "\n".join(pages[:number - 1])
        for word in re.findall(r"\b\d{6}\b", pages[number - 1]):
            if word not in earlier:
                return word, number
    return "TOTAL", 1


def find_on_layout(kind, detail):
    """Find (Ctrl+F, a word, Enter) goes to the page of the word; F3 goes on to the next match."""
    def journey(session):
        display = session.display
        pages = exported_pages(session, 2024, 3, kind, detail)
        host, window = open_report_window(session)
        choose_report(session, 2024, 3, kind, detail)
        open_preview(session, host)
        wait_all_pages(session, host, len(pages))
        word, page = first_page_of_a_new_word(pages)
        display.key("ctrl+f")
        display.type(word)
        display.key("Return")
        host.assert_alive(f"after finding {word!r}")
        expect(display.windows(PREVIEW, host.pid), "the preview closed on find")
        display.key("Escape")                   # closes the find box, not the preview
        host.assert_alive()
        expect(display.windows(PREVIEW, host.pid), "Esc in the find box closed the preview")
        shown = page_box(session)
        expect(shown == page, f"find {word!r} shows page {shown}, the word is first on page {page}")
        # The report code is printed once on every page: F3 walks them and wraps to page 1.
        display.key("ctrl+Home")
        display.key("ctrl+f", "ctrl+a")
        display.type("FIS007")
        display.key("Return", "Escape")
        expect(page_box(session) == 1, "find FIS007 from page 1 does not stay on page 1")
        # Where each later match is, in reading order, ending back at the first one.
        matches = [number for number, text in enumerate(pages, 1) for _ in range(text.count("FIS007"))]
        expect(matches[:1] == [1], "the export has no FIS007 on page 1")
        for expected in matches[1:] + [1]:
            display.key("F3")
            host.assert_alive("after F3")
            shown = page_box(session)
            expect(shown == expected, f"F3 shows page {shown}, the next FIS007 is on page {expected}")
        display.key("Escape")
        display.wait_no_window(PREVIEW, host.pid)
        expect(display.windows(REPORT_WINDOW, host.pid), "leaving the preview closed the report window")
    return journey


def print_dialog_to_file(session, host, known, path, first, last, pages):
    """Through Qt's print dialog: print to a file, its path, pages first to last; read back each
    field as it is filled."""
    display = session.display
    dialog = poll("the print dialog", lambda: (set(display.windows(".*", host.pid)) - known or {None}).pop())
    display.activate(dialog)
    # The output file's field is found by what it holds (a proposed .pdf path), whatever the
    # dialog's language.
    tab_to_field_holding(session, r".*\.pdf")
    display.key("ctrl+a")
    display.type(path)
    expect(copy_field(session) == path, "the output file field does not hold the path typed")
    # "Options >>" / "Opções >>": the print range. The dialog grows to show it; a person waits for
    # that before moving on, and so does this, or a busy machine takes the keys before the range is
    # there to receive them.
    closed = display.geometry(dialog)
    display.key("alt+o")
    poll("the dialog's options", lambda: display.geometry(dialog)[2:] != closed[2:])
    display.settled_geometry(dialog)
    display.key("Tab", "Tab", "Tab")            # "…", the tabs, "Print all"
    display.key("Down")                         # "Pages from"
    display.key("Tab")
    expect(copy_field(session) == "1", "the first page of the range is not offered as 1")
    display.type(str(first))
    display.key("Tab")
    expect(copy_field(session) == str(pages), f"the last page of the range is not offered as {pages}")
    display.type(str(last))
    expect(copy_field(session) == str(last), "the last page field does not hold the page typed")
    display.key("Return")
    poll("the print dialog to close", lambda: dialog not in display.windows(".*", host.pid))


def wait_pdf(path, host, pages):
    def readable():
        host.assert_alive("while printing")
        if not os.path.exists(path):
            return None
        done = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
        match = re.search(r"Pages:\s+(\d+)", done.stdout)
        return match and int(match.group(1)) == pages
    poll(f"{path} with {pages} pages", readable, timeout=REPORT_DEADLINE)


def print_pages_2_3(session):
    """Imprime in the preview, print dialog to a PDF file, pages 2–3: the file holds those pages."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "analytic")
    expect(len(pages) >= 4, f"the March report has {len(pages)} pages; the journey needs four")
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    preview = open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    known = set(display.windows(".*", host.pid))
    display.key("alt+i")
    path = os.path.join(session.workdir, "paginas 2-3.pdf")
    print_dialog_to_file(session, host, known, path, 2, 3, len(pages))
    wait_pdf(path, host, 2)
    printed = pdf_pages(path)
    for index, number in enumerate((2, 3)):
        expect(figures(printed[index]) == figures(pages[number - 1]),
               f"page {index + 1} of the file is not page {number} of the report:\n{printed[index][:800]}")
    expect(display.windows(PREVIEW, host.pid), "the preview closed after printing")
    display.activate(preview)
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    host.assert_alive()


def print_default_file(session):
    """A fresh account without a documents folder: the print dialog proposes a file in a folder
    that exists, and accepting the proposal prints the report there."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "synthetic")
    home = os.path.join(session.workdir, "home")
    os.makedirs(home)
    host, window = open_report_window(session, environment={"HOME": home})
    choose_report(session, 2024, 3, "own-consumption", "synthetic")
    preview = open_preview(session, host)
    known = set(display.windows(".*", host.pid))
    display.key("alt+i")
    dialog = poll("the print dialog", lambda: (set(display.windows(".*", host.pid)) - known or {None}).pop())
    display.activate(dialog)
    proposed = tab_to_field_holding(session, r".*\.pdf")
    expect(os.path.isdir(os.path.dirname(proposed)),
           f"the print dialog proposes {proposed}, in a folder that does not exist")
    display.key("Return")
    wait_pdf(proposed, host, len(pages))
    expect([figures(page) for page in pdf_pages(proposed)] == [figures(page) for page in pages],
           "the file printed is not the report")
    expect(display.windows(PREVIEW, host.pid), "the preview closed after printing")
    display.activate(preview)
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    host.assert_alive()


def print_dialog_portuguese(session):
    """The platform's dialogs speak the user interface's language: the print dialog's file
    dialog ("…" beside the output file) has a Portuguese title."""
    display = session.display
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "synthetic")
    open_preview(session, host)
    known = set(display.windows(".*", host.pid))
    display.key("alt+i")
    dialog = poll("the print dialog", lambda: (set(display.windows(".*", host.pid)) - known or {None}).pop())
    display.activate(dialog)
    tab_to_field_holding(session, r".*\.pdf")
    known = set(display.windows(".*", host.pid))
    display.key("Tab", "space")                 # the "…" button after the output file
    chooser = poll("the file dialog", lambda: (set(display.windows(".*", host.pid)) - known or {None}).pop())
    title = display.window_name(chooser)
    display.key("Escape")
    poll("the file dialog to close", lambda: chooser not in display.windows(".*", host.pid))
    expect(dialog in display.windows(".*", host.pid), "Esc in the file dialog closed the print dialog too")
    display.activate(dialog)
    display.key("Escape")
    poll("the print dialog to close", lambda: dialog not in display.windows(".*", host.pid))
    host.assert_alive()
    expect(title.startswith("Imprimir"), f"the print dialog's file dialog is titled {title!r}")


def preview_paging(session):
    """The page-number box and the paging keys of the preview."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "analytic")
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    display.key("ctrl+g")
    display.type("3")
    display.key("Return")
    expect(page_box(session) == 3, "typing 3 and Enter in the page-number box does not show page 3")
    display.key("ctrl+Home")
    expect(page_box(session) == 1, "Ctrl+Home does not show page 1")
    # Page Down scrolls the page, and at its foot goes to the top of the next one.
    for _ in range(40):
        display.key("Next")
        if page_box(session) != 1:
            break
    expect(page_box(session) == 2, "Page Down from the top of page 1 does not reach page 2")
    display.key("Prior")
    expect(page_box(session) == 1, "Page Up at the top of page 2 does not go back to page 1")
    display.key("ctrl+End")
    expect(page_box(session) == len(pages), f"Ctrl+End does not show the last page, {len(pages)}")
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    host.assert_alive()


def preview_wheel(session):
    """The mouse wheel over the page scrolls it and turns to the next page at its foot, and back."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "analytic")
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    preview = open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    # At 150 % (the zoom list's last entry) the page is taller than the window: the wheel
    # scrolls it before it turns the page.
    display.key("ctrl+z", "alt+Down")
    poll("the zoom list to open", lambda: display.popups(host.pid))
    display.key("End", "Return")
    poll("the zoom list to close", lambda: not display.popups(host.pid))
    x, y, width, height = display.geometry(preview)
    display.move(x + width // 2, y + height // 2)
    for _ in range(60):
        display.run(["xdotool", "click", "5"])  # wheel down
        if page_box(session) != 1:
            break
    expect(page_box(session) == 2, "the wheel does not turn from page 1 to page 2 at the page's foot")
    for _ in range(60):
        display.run(["xdotool", "click", "4"])  # wheel up
        if page_box(session) != 2:
            break
    expect(page_box(session) == 1, "the wheel does not turn back to page 1 at the top of page 2")
    host.assert_alive()


def preview_side_panel(session):
    """Tab from the page box reaches the side panel's outline; there the keys move over its nodes
    and Enter on the last page's node shows that page."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "analytic")
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    # The page box, the zoom list, the panel's tabs, its outline.
    display.key("ctrl+g", "Tab", "Tab", "Tab")
    # The month's node, every node under it opened, the last of them: the last page's.
    display.key("Home", "asterisk", "End")
    host.assert_alive("after moving in the outline")
    display.key("Return")
    expect(page_box(session) == len(pages), f"Enter on the outline's last node does not show page {len(pages)}")
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    host.assert_alive()


def modeless_window(session):
    """The modeless window: shown at once (the clocks are not compared), the preview opens and
    closes over it, and the host ends when it is closed."""
    display = session.display
    host = session.host("--window", "--modeless", environment={"TZ": far_zone(session)})
    window = display.wait_window(REPORT_WINDOW, host.pid, timeout=REPORT_DEADLINE)
    display.activate(window)
    choose_report(session, 2024, 3, "own-consumption", "synthetic")
    open_preview(session, host)
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    expect(display.windows(REPORT_WINDOW, host.pid), "closing the preview closed the modeless window")
    display.activate(window)
    display.key("Escape")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    expect("the report window was closed" in host.output(), "the host did not see the window close")


def busy_cursor(session):
    """While a report's statement waits (here on a lock another session holds, as a busy server
    makes it wait), the window shows the busy cursor; once the work is over the cursor is the
    normal one again."""
    display = session.display
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    x, y, width, height = display.geometry(window)
    display.move(x + 8, y + height - 8)         # over the window's face
    idle = poll("the pointer's cursor over the window", display.cursor)
    locker = subprocess.Popen(["psql", "-X", "-q", "-d", session.database.name], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, text=True)
    try:
        locker.stdin.write("begin;\nlock table vorka_fis.empresa in access exclusive mode;\n")
        locker.stdin.flush()
        poll("the other session's lock", lambda: session.database.sql(
            "select count(*) from pg_locks where relation = 'vorka_fis.empresa'::regclass "
            "and mode = 'AccessExclusiveLock' and granted") == "1")
        display.key("alt+v")
        busy = poll("a busy cursor while the statement waits", lambda: display.cursor() != idle and display.cursor())
        expect(not display.windows(PREVIEW, host.pid), "the preview opened while the statement waited")
        host.assert_alive()
        locker.stdin.write("commit;\n")
        locker.stdin.close()
        locker.wait(DEADLINE)
    finally:
        if locker.poll() is None:
            locker.kill()
            locker.wait()
    display.wait_window(PREVIEW, host.pid, timeout=REPORT_DEADLINE)
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    display.move(x + 8, y + height - 8)
    poll(f"the normal cursor {idle[0] or idle[1]} again (it is {busy[0] or busy[1]} while busy)",
         lambda: display.cursor() == idle)
    host.assert_alive()


# --- journeys: boxes over their window --------------------------------------------------------------

def no_data_box(button):
    """An analytic report without rows, asked for with Alt+V or Alt+I: the information box,
    centred over the report window, and nothing previewed or printed."""
    def journey(session):
        no_data(session, button)
    return journey


def no_data(session, button):
    display = session.display
    host, window = open_report_window(session)
    choose_report(session, 2023, 3, "own-consumption", "analytic")   # the demo data is of 2024
    known = set(display.windows(".*", host.pid))
    display.key(button)
    box = display.wait_window(INFORMATION_BOX, host.pid, timeout=REPORT_DEADLINE)
    shown, under = display.settled_geometry(box), display.geometry(window)
    display.activate(box)
    display.key("Return")
    display.wait_no_window(INFORMATION_BOX, host.pid)
    host.assert_alive()
    expect(display.windows(REPORT_WINDOW, host.pid), "the report window closed with the box")
    expect(set(display.windows(".*", host.pid)) == known, "a preview or a print dialog opened without data")
    display.key("Escape")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    # Checked last, so that a box in the wrong place still lets the rest be checked.
    ok, offset = centred_over(shown, under)
    expect(ok, f"the box is not centred over the report window: its centre is {offset} px off "
               f"(box {shown}, window {under})")


def far_zone(session):
    """A time zone (POSIX TZ) whose clock reads ten hours away from the server's."""
    server_offset = float(session.database.sql(
        "select extract(epoch from (clock_timestamp() at time zone "
        "(select reset_val from pg_settings where name = 'TimeZone')) - "
        "(clock_timestamp() at time zone 'UTC')) / 3600"))
    local_offset = server_offset - 10 if server_offset > 0 else server_offset + 10
    return f"JRN{-local_offset:+.0f}"  # POSIX TZ counts hours west of Greenwich


def clock_warning(session):
    """A computer whose clock reads 10 hours away from the server's (its time zone set so): the
    warning instead of the window, centred on the screen (no window of ours is open)."""
    display = session.display
    host = session.host("--window", environment={"TZ": far_zone(session)})
    box = display.wait_window(WARNING_BOX, host.pid, timeout=REPORT_DEADLINE)
    expect(not display.windows(REPORT_WINDOW, host.pid), "the report window opened with the clocks apart")
    shown = display.settled_geometry(box)
    display.activate(box)
    display.key("Return")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    ok, offset = centred_over(shown, (0, 0, display.width, display.height))
    expect(ok, f"the warning is not centred on the screen: its centre is {offset} px off ({shown})")


# --- journeys: the search dialogs and the error dialog ------------------------------------------------

HOSTILE = [
    "'; drop table vorka_fis.empresa; --",
    "\" or 1=1 --",
    "%' or ''='",
    "' union select senha from pg_shadow --",
    "/* Clausula WHERE */ ) ; select 1; --",
    "*/ /* Clausula ORDER BY */ order by 1 --",
    "\\'\\\\; $$ $x$ :WordSearch ?",
    "Estrela " * 150,
]


def hostile_search(*arguments, key=None):
    """Hostile text in the search line: the process lives, the dialog stays and still finds; the
    one company found ("Estrela do Sul Comércio…", code 3) is accepted."""
    def journey(session):
        display = session.display
        companies = session.database.sql("select count(*) from vorka_fis.empresa")
        host = session.host(*arguments)
        dialog = display.wait_window(SEARCH_DIALOG, host.pid)
        display.activate(dialog)
        typed = ""
        for text in HOSTILE:
            if typed:
                tab_to_field_holding(session, re.escape(typed))
            display.key("ctrl+a")
            if len(text) > 100:
                display.set_clipboard(text)     # a long text is pasted, not typed
                display.key("ctrl+v")
            else:
                display.type(text)
            typed = text
            display.key("Return")
            host.assert_alive(f"after searching {text[:60]!r}")
            expect(display.windows(SEARCH_DIALOG, host.pid), f"the dialog closed after searching {text[:60]!r}")
            expect(not display.windows("^(Erro|Mensagem)$", host.pid), f"searching {text[:60]!r} raised an error")
        expect(session.database.sql("select count(*) from vorka_fis.empresa") == companies, "the companies changed")
        # Still usable: a search that finds one company; Enter in the grid accepts it where the
        # dialog does not accept a single row by itself.
        tab_to_field_holding(session, re.escape(typed))
        display.key("ctrl+a")
        display.type("Estrela do Sul Com")
        display.key("Return")
        try:
            host.wait_end(3)
        except JourneyFailure:
            expect(display.windows(SEARCH_DIALOG, host.pid), "the dialog went, the host stayed")
            display.key("Return")
        expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
        expect("library: search accepted" in host.output(), "the one company found was not accepted")
        if key:
            with open(host.out_path) as out:
                expect(out.read().split() == [key], f"the dialog returned {open(host.out_path).read()!r}, not {key}")
    return journey


def search_ticks(session):
    """The multi-selection dialog by the keyboard: Tab to the grid, Space ticks the current row,
    Down goes to the next, Enter accepts the ticked rows (their company codes)."""
    display = session.display
    host = session.host("--search")
    dialog = display.wait_window(SEARCH_DIALOG, host.pid)
    display.activate(dialog)
    display.key("Tab", "Tab", "Tab", "Tab")     # search box → Ativos → Inativos → grid
    display.key("space", "Down", "Down", "space", "Return")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    with open(host.out_path) as out:
        keys = out.read().split()
    expect(keys == ["1", "3"], f"the dialog returned {keys}, not the two rows ticked (1 and 3)")


def error_dialog_copy(session):
    """The error dialog's menu opens at the pointer; "Copiar informações técnicas" copies the
    shown and the technical text, with no password in it."""
    display = session.display
    message = "could not connect: host=db user=maria password=hunter2 dbname=erp"
    host = session.host("--raise", message)
    dialog = display.wait_window(ERROR_DIALOG, host.pid, timeout=REPORT_DEADLINE)
    x, y, width, height = display.settled_geometry(dialog)
    ok, offset = centred_over((x, y, width, height), (0, 0, display.width, display.height))
    expect(ok, f"the error dialog is not centred on the screen: {offset} px off")
    # The message area sits right of the blue band, below the icon.
    # Right-clicks at three places of the message area; the menu opens at each. The last one's
    # first entry copies.
    opened = []
    for dx, dy in ((40, 12), (-60, 20), (100, 4)):
        if opened:
            display.key("Escape")
            poll("the menu to close", lambda: not display.popups(host.pid))
        pointer = (x + width // 2 + dx, y + height // 3 + dy)
        display.click(*pointer, button=3)
        opened.append((pointer, poll("the dialog's menu", lambda: display.popups(host.pid))[0][:2]))
    display.set_clipboard(SENTINEL)
    display.key("Down", "Return")              # its first entry: "Copiar informações técnicas"
    copied = poll("the technical information on the clipboard",
                  lambda: (display.clipboard() or SENTINEL) != SENTINEL and display.clipboard())
    lines = copied.split("\r\n")
    expect(lines[0] == "****** Mensagem Exibida ******", f"the copy begins {lines[0]!r}")
    expect("****** Mensagem Técnica ******" in lines, "the copy has no technical part")
    technical = lines[lines.index("****** Mensagem Técnica ******") + 1]
    expect(technical.startswith("could not connect: host=db user=maria"), f"the technical text is {technical!r}")
    for secret in ("hunter2", os.environ.get("PGPASSWORD"), os.environ.get("VORKA_ROLE_PASSWORD")):
        if secret:
            expect(secret not in copied, "the copied text holds a password")
    host.assert_alive()
    display.key("Return")                       # Enter closes the dialog, like OK
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    expect("library: the error was shown" in host.output(), "the host did not go on after the dialog")
    # Checked last, so that a menu opened away from the pointer still lets the copy be checked.
    for pointer, menu in opened:
        expect(abs(menu[0] - pointer[0]) <= 4 and abs(menu[1] - pointer[1]) <= 4,
               f"the menu opened at {menu}, the pointer is at {pointer}")


def archive_round_trip(session):
    """Ctrl+S in the preview saves the pages into a report archive; vorka-host --archive opens it
    again in the preview, whose Imprime prints it as the report; a damaged archive is refused with
    its message and shows no window."""
    display = session.display
    pages = exported_pages(session, 2024, 3, "own-consumption", "analytic")
    host, window = open_report_window(session)
    choose_report(session, 2024, 3, "own-consumption", "analytic")
    preview = open_preview(session, host)
    wait_all_pages(session, host, len(pages))
    display.key("ctrl+s")
    dialog = display.wait_window("^Gravar arquivo", host.pid)
    display.activate(dialog)
    archive = os.path.join(session.workdir, "marco.raf")
    display.key("ctrl+a")
    display.type(archive)
    display.key("Return")
    poll("the archive", lambda: os.path.exists(archive) and not display.windows("^Gravar arquivo", host.pid),
         timeout=REPORT_DEADLINE)
    display.activate(preview)
    display.key("Escape")
    display.wait_no_window(PREVIEW, host.pid)
    display.activate(window)
    display.key("Escape")
    expect(host.wait_end(REPORT_DEADLINE) == 0, f"the host ended with {host.describe_end()}")

    reopened = session.host("--archive", archive)
    preview = display.wait_window(PREVIEW, reopened.pid, timeout=REPORT_DEADLINE)
    display.activate(preview)
    known = set(display.windows(".*", reopened.pid))
    display.key("alt+i")
    path = os.path.join(session.workdir, "arquivo.pdf")
    print_dialog_to_file(session, reopened, known, path, 1, len(pages), len(pages))
    wait_pdf(path, reopened, len(pages))
    expect([figures(page) for page in pdf_pages(path)] == [figures(page) for page in pages],
           "the archive printed is not the report")
    display.activate(preview)
    display.key("Escape")
    expect(reopened.wait_end() == 0, f"the host ended with {reopened.describe_end()}")
    expect("library: the archive was shown" in reopened.output(), "the host did not report the archive shown")

    with open(archive, "r+b") as damaged:
        damaged.seek(os.path.getsize(archive) // 2)
        damaged.write(b"\xff\xff\xff\xff")
    refused = session.host("--archive", archive)
    expect(refused.wait_end(REPORT_DEADLINE) != 0, "a damaged archive was not refused")
    expect("danificado" in refused.output(), "the refusal does not say the archive is damaged: " + refused.output()[-600:])


def accounting_window(session):
    """CTB_ONLINE: the inconsistency window for company 1; Esc leaves it and the host goes on."""
    display = session.display
    host = session.host("--company", "1", "--raise-accounting")
    window = display.wait_window(INCONSISTENCIES, host.pid, timeout=REPORT_DEADLINE)
    display.activate(window)
    display.key("Escape")
    expect(host.wait_end() == 0, f"the host ended with {host.describe_end()}")
    expect("its inconsistencies were shown" in host.output(), "the host did not report the inconsistencies")


JOURNEYS = {
    "report_window_keyboard": report_window_keyboard,
    "esc_company_list": esc_on_list(company_list),
    "esc_month_list": esc_on_list(month_list),
    "esc_zoom_list": esc_on_list(zoom_list),
    "find_own_consumption_synthetic": find_on_layout("own-consumption", "synthetic"),
    "find_own_consumption_analytic": find_on_layout("own-consumption", "analytic"),
    "find_benefited_synthetic": find_on_layout("benefited", "synthetic"),
    "find_benefited_analytic": find_on_layout("benefited", "analytic"),
    "print_pages_2_3": print_pages_2_3,
    "print_default_file": print_default_file,
    "print_dialog_portuguese": print_dialog_portuguese,
    "busy_cursor": busy_cursor,
    "preview_paging": preview_paging,
    "preview_wheel": preview_wheel,
    "preview_side_panel": preview_side_panel,
    "no_data_box_preview": no_data_box("alt+v"),
    "no_data_box_print": no_data_box("alt+i"),
    "clock_warning": clock_warning,
    "hostile_search_report": hostile_search("--search"),
    "hostile_search_global5": hostile_search("--search-field", "F_PesquisaGlobal5", key="3"),
    "hostile_search_global2": hostile_search("--search-field", "F_PesquisaGlobal2", key="3"),
    "hostile_search_global": hostile_search("--search-field", "F_PesquisaGlobal", key="3"),
    "search_ticks": search_ticks,
    "error_dialog_copy": error_dialog_copy,
    "accounting_window": accounting_window,
    "archive_round_trip": archive_round_trip,
    "modeless_window": modeless_window,
}

if __name__ == "__main__":
    arguments = sys.argv[1:]
    if arguments == ["--list"]:
        print("\n".join(JOURNEYS))
        sys.exit(0)
    unknown = [name for name in arguments if name not in JOURNEYS]
    if unknown:
        print("unknown journeys: " + ", ".join(unknown) + " (--list names them)", file=sys.stderr)
        sys.exit(2)
    sys.exit(run_journeys(JOURNEYS, arguments or None))
