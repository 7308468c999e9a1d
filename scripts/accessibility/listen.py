"""Listens to every object and focus event on the accessibility bus, as a screen reader does,
and asks each event's source for what a screen reader asks: its name, role and states."""
import sys

import pyatspi

events = 0


def on_event(event):
    global events
    events += 1
    try:
        source = event.source
        if source is not None:
            source.name
            source.getRoleName()
            source.getState().getStates()
    except Exception:  # a node gone while its event was on the way: a screen reader shrugs too
        pass
    if events % 500 == 0:
        print(f"{events} events", flush=True)


pyatspi.Registry.registerEventListener(on_event, "object:", "focus:", "window:")
print("listening", flush=True)
sys.stdout.flush()
pyatspi.Registry.start()
