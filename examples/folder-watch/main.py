"""Makes a card for each new file in a folder, and archives a file when its card asks for it."""

import json
import os
import sys
from fnmatch import fnmatch
from pathlib import Path


def say(value):
    # Without the flush, Orvi would see nothing until the program ends.
    print(json.dumps(value), flush=True)


def card_for(file):
    return {
        "title": f"New file: {file.name}",
        "body": str(file),
        "meta": {"file": file.name, "bytes": file.stat().st_size},
        "actions": [
            {"id": "open", "label": "Open", "type": "open_path", "value": "{{task.body}}"},
            {"id": "done", "label": "Done", "type": "done"},
            {"id": "archive", "label": "Archive", "type": "channel_action", "value": "archive"},
        ],
    }


def report_new_files(folder, patterns):
    seen_file = Path(os.environ["ORVI_STATE_DIR"], "seen.json")
    seen = set(json.loads(seen_file.read_text())) if seen_file.exists() else set()
    files = [
        file
        for file in sorted(folder.iterdir())
        if file.is_file() and any(fnmatch(file.name, pattern) for pattern in patterns)
    ]
    for file in files:
        if file.name not in seen:
            say(card_for(file))

    # Replaced in one step, since a run can be stopped at any moment.
    draft = seen_file.with_suffix(".new")
    draft.write_text(json.dumps([file.name for file in files]))
    draft.replace(seen_file)


def archive(folder, task):
    # Other senders can put cards on this channel too, so take a name from it and never a path.
    name = Path(task["meta"]["file"]).name
    target = folder / "Archive" / name
    if not (folder / name).is_file():
        sys.exit(f"{name} is no longer there")
    if target.exists():
        sys.exit(f"{name} is already in the archive")
    target.parent.mkdir(exist_ok=True)
    (folder / name).rename(target)
    say({"message": f"Archived {name}"})


def main():
    config = json.loads(os.environ["ORVI_CONFIG"])
    if not config.get("folder"):
        sys.exit("Choose a folder first")
    folder = Path(config["folder"]).expanduser()
    if os.environ.get("ORVI_ACTION") == "archive":
        archive(folder, json.loads(os.environ["ORVI_ACTION_TASK"]))
    else:
        report_new_files(folder, config.get("patterns") or ["*"])


if __name__ == "__main__":
    main()
