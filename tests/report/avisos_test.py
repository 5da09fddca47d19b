"""The school with every kind of notice (tests/report/avisos), exported and
imported by transtempax: every kind comes out, each notice names who or what
it is about, a changed value keeps the document's own text beside the written
one, and every kind says what to do. Its two reports are read as a browser's
parser reads them and, printed by headless Chromium, end on a page that holds
more than the page's foot, with every code whole.

    avisos_test.py TRANSTEMPAX
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXPORT_KINDS = ["lista_ausente", "registro_omitido", "codigo_repetido", "codigo_duplicado",
                "codigo_vacio", "referencia_desconocida", "valor_recortado",
                "caracter_sustituido"]
IMPORT_KINDS = ["sin_colocar", "profesor_desconocido", "profesor_sin_clases",
                "profesor_repetido", "tramo_no_encontrado", "aula_no_encontrada",
                "grupo_no_encontrado", "materia_sin_codigo", "caracter_omitido",
                "codificacion_supuesta"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("%s failed: %s%s" % (args, done.stdout, done.stderr))
    return done.stdout


def find(notices, kind):
    return [n for n in notices if n["tipo"] == kind]


def check_notices(tool, work):
    # The export again, into a folder of its own, to read its JSON.
    os.mkdir(os.path.join(work, "Q2"))
    exported = json.loads(run([tool, "exportar", "avisos.xml", "--qtemp", "Q2", "--json"], work))
    imported = json.loads(run([tool, "importar", "avisos.xml", "--qtemp", "QTEMP", "--json"], work))
    for kinds, notices in ((EXPORT_KINDS, exported["avisos"]), (IMPORT_KINDS, imported["avisos"])):
        check(sorted({n["tipo"] for n in notices}) == sorted(kinds),
              "kinds %s" % sorted({n["tipo"] for n in notices}))
        for n in notices:
            check("Scolvia" in n["que_hacer"] or "Tempaxin" in n["que_hacer"],
                  "que_hacer of %s" % n)
            check(n.get("sobre") or n.get("sobre_codigo"), "nothing named in %s" % n)
    # The value as the document held it, and what was written.
    sub = find(exported["avisos"], "caracter_sustituido")[0]
    check((sub["sobre_codigo"], sub["original"], sub["escrito"]) ==
          ("NOW", "\u0141ukasz Nowak", "?ukasz Nowak"), "caracter_sustituido %s" % sub)
    cut = find(exported["avisos"], "valor_recortado")[0]
    check((cut["sobre"], cut["original"], cut["escrito"]) ==
          ("Profesor Rosal\u00eda Castro P\u00e9rez", "ROSALIACASTRO", "ROSALIACAS"),
          "valor_recortado %s" % cut)
    # A class by its teacher, then its day and hour as DIASHORAST gives them.
    room = find(imported["avisos"], "aula_no_encontrada")[0]
    check((room["sobre"], room["sobre_codigo"], room["profesor"], room["clase"]) ==
          ("Clase de In\u00e9s Mart\u00edn S\u00e1ez", "MAR", "In\u00e9s Mart\u00edn S\u00e1ez (MAR)",
           "lunes 08:55-09:50, grupo 1ESOA, Matem\u00e1ticas (MAT), aula A999"),
          "aula_no_encontrada %s" % room)
    slot = find(imported["avisos"], "tramo_no_encontrado")[0]
    check(slot["clase"] == "viernes hora 9, grupo 1ESOA, Matem\u00e1ticas (MAT)",
          "tramo_no_encontrado %s" % slot)
    control = find(imported["avisos"], "caracter_omitido")[0]
    check((control["sobre"], control["original"], control["escrito"]) ==
          ("Profesor ?ukasz Nowak", "10020\u0001", "10020"), "caracter_omitido %s" % control)


def check_pages(work):
    for page, kinds in (("InformeExportacionavisos.html", EXPORT_KINDS),
                        ("InformeImportacionavisos.html", IMPORT_KINDS)):
        read = subprocess.run([sys.executable, os.path.join(HERE, "check_report.py"),
                               os.path.join(work, page)], capture_output=True, text=True)
        check(read.returncode == 0, "%s: %s" % (page, read.stdout))
        for kind in kinds:
            check("section %s\n" % kind in read.stdout, "%s lacks %s" % (page, kind))
        check(read.stdout.count("todo Qu\u00e9 hacer: ") == len(kinds), "%s: Qué hacer" % page)


def check_print(work):
    chromium = shutil.which("chromium")
    if not chromium or not shutil.which("pdftotext"):
        print("chromium or pdftotext missing: the printed reports are not checked")
        return
    codes = {"InformeExportacionavisos.html": ["(ROSALIACASTRO)", "(ROSALIACAS)", "\"4ESOZ\"",
                                               "\"ROSALIACAS\"", "?ukasz"],
             "InformeImportacionavisos.html": ["(MAR)", "(ROSALIACAS)", "(MUN)", "\"4ESOZ\"",
                                               "1ESOA"]}
    for page in codes:
        pdf = os.path.join(work, page + ".pdf")
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update",
                        "--user-data-dir=" + tempfile.mkdtemp(dir=work), "--no-pdf-header-footer",
                        "--print-to-pdf=" + pdf, "file://" + os.path.join(work, page)],
                       capture_output=True, timeout=120)
        check(os.path.exists(pdf), "%s: no PDF" % page)
        if not os.path.exists(pdf):
            continue
        pages = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                               text=True).stdout.split("\f")
        while pages and not pages[-1].strip():
            pages.pop()  # what follows the last form feed
        text = "\f".join(pages)
        check(len(pages[-1].split()) > 12, "%s: the last printed page holds only %r"
              % (page, pages[-1]))
        check("TransTempaxScolvia" not in text, "%s: the page's foot is printed" % page)
        for code in codes[page]:
            check(code in text, "%s: %s broken or missing in print" % (page, code))


def main():
    tool = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="tts-avisos.")
    try:
        run(["sh", os.path.join(HERE, "avisos", "make-reports.sh"), tool, work], work)
        check_notices(tool, work)
        check_pages(work)
        check_print(work)
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


sys.exit(main())
