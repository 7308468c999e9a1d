# Loaded by Orca from its settings folder. Its debug log goes through a buffer; line buffering
# lets a walk read what Orca spoke at once.
from orca import debug
try:
    debug.debugFile.reconfigure(line_buffering=True)
except Exception:
    pass
