# The layers of the fixture tree: high/ depends on low/, and low/ may include
# one header of high/ all the same; stray/ is declared nowhere.
set(folders low high)
set(deps_low)
set(deps_high low)
set(exceptions "low>high/c.h")
