"""Writes workbooks for the tests, with nothing of the game's own reader in it.

    write_workbook.py datasheet TABLES.json OUT.xlsx    TABLES maps a table's path to its rows
    write_workbook.py parts PARTS.json OUT.xlsx         PARTS maps a part's name to [text, repeats]
"""
import json
import sys
import zipfile

import openpyxl


def cells_of(row):
    """A row's values by (field, place, heading); a list or a map takes a column for each of its entries."""
    cells = {}
    for field, value in row.items():
        if isinstance(value, list):
            cells.update({(field, place, field): item for place, item in enumerate(value)})
        elif isinstance(value, dict):
            cells.update({(field, place, f"{field}#{key}"): item for place, (key, item) in enumerate(value.items())})
        else:
            cells[field, 0, field] = value
    return cells


def grid_of(table):
    key_field = None
    if isinstance(table, list):
        rows = table
    elif all(isinstance(row, dict) for row in table.values()):
        rows = list(table.values())
        # A key is written as the name of what its field holds as a number, as with an enumeration; such a table
        # is keyed by its rows' first field.
        key_field = next((field for field in rows[0] if all(str(row[field]) == key for key, row in table.items())),
                         next(iter(rows[0])))
    else:
        rows = [table]
    rows = [cells_of(row) for row in rows]
    columns = sorted({column for row in rows for column in row}, key=lambda column: (column[0] != key_field, column))
    return [[heading for _, _, heading in columns]] + [[row.get(column) for column in columns] for row in rows]


def write_datasheet(tables, out):
    book = openpyxl.Workbook()
    for path, table in tables.items():
        sheet_name, _, name = path.rpartition("/")
        sheet_name = sheet_name or name
        sheet = book[sheet_name] if sheet_name in book else book.create_sheet(sheet_name)
        grid = grid_of(table)
        # A transposed table's records are counted along its first field, which must therefore hold a value.
        transposed = len(grid) == 2 and grid[1][0] not in (None, "")
        sheet.append([])
        sheet.append([None, f"[{name}]*" if transposed else f"[{name}]"])
        for line in zip(*grid) if transposed else grid:
            sheet.append([None, *line])
    book.save(out)


def write_parts(parts, out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, (text, repeats) in parts.items():
            archive.writestr(name, text * repeats)


with open(sys.argv[2], encoding="utf-8") as source:
    {"datasheet": write_datasheet, "parts": write_parts}[sys.argv[1]](json.load(source), sys.argv[3])
