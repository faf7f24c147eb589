"""Reads the schedule table with dbfread, an independent dBASE reader, and checks every field."""
import sys

import dbfread

failures = 0


def check(holds, what):
    """A check that counts as such under "python3 -O" too, which strips assert statements."""
    global failures
    if not holds:
        failures += 1
        print('FAILED:', what, file=sys.stderr)


table = dbfread.DBF(sys.argv[1], load=True)
fields = [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]
expected_fields = [('POINTS', 'N', 4, 0), ('DATE', 'C', 8, 0), ('TIME', 'C', 8, 0), ('OUTS', 'N', 3, 0),
                   ('USED', 'N', 1, 0), ('CYCLE', 'N', 1, 0), ('DAY', 'N', 1, 0), ('ONOFF', 'N', 1, 0)]
check(fields == expected_fields, fields)
check(table.header.dbversion == 3, table.header.dbversion)
check(table.header.headerlen == 289, table.header.headerlen)
check(table.header.recordlen == 28, table.header.recordlen)
check(table.header.numrecords == 6, table.header.numrecords)

# Two saves of the same three points: the first creates the table, the second appends to it.
saved = [
    dict(POINTS=1, DATE='11.12.28', TIME='08:05:00', OUTS=5, USED=2, CYCLE=0, DAY=0, ONOFF=0),
    dict(POINTS=2, DATE='11.12.03', TIME='08:30:00', OUTS=5, USED=1, CYCLE=3, DAY=3, ONOFF=1),
    dict(POINTS=32, DATE='00.00.00', TIME='00:00:00', OUTS=255, USED=0, CYCLE=4, DAY=0, ONOFF=0),
]
records = [dict(r) for r in table.records]
check(records == saved + saved, records)
check(not table.deleted, table.deleted)

with open(sys.argv[1], 'rb') as f:
    data = f.read()
check(len(data) == 289 + 6 * 28 + 1 and data[-1] == 0x1A, len(data))
if failures:
    sys.exit(1)
print('dbfread: 6 records, 8 fields, header 289, record 28')
