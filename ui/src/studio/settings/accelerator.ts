type KeyPress = Pick<KeyboardEvent, "key" | "code" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey">;

const PHYSICAL_KEY = /^(?:Key([A-Z])|Digit(\d)|(F(?:[1-9]|1\d|2[0-4])))$/;
const ARROW_KEY = /^Arrow(Up|Down|Left|Right)$/;
const NAMED_KEY = /^(?:Enter|Tab|Backspace|Delete|Insert|Home|End|PageUp|PageDown)$/;
const MODIFIER_KEY = /^(?:Control|Shift|Alt|Meta|OS|AltGraph)$/;

function keyName({ key, code }: KeyPress): string | undefined {
  if (MODIFIER_KEY.test(key)) return undefined;
  const physical = PHYSICAL_KEY.exec(code);
  if (physical) return physical[1] ?? physical[2] ?? physical[3];
  if (key === " " || key === "Spacebar") return "Space";
  if (NAMED_KEY.test(key)) return key;
  return key.length === 1 ? key.toUpperCase() : ARROW_KEY.exec(key)?.[1];
}

/** The shortcut text of a key press, unless the press would get in the way of ordinary typing. */
export function acceleratorOf(press: KeyPress): string | undefined {
  const name = keyName(press);
  const control = press.ctrlKey || press.metaKey;
  if (!name || !(control || press.altKey || /^F\d+$/.test(name))) return undefined;
  const parts = [control && "CommandOrControl", press.altKey && "Alt", press.shiftKey && "Shift"];
  return [...parts.filter(Boolean), name].join("+");
}

/** The key caps of a shortcut text. */
export function displayKeys(accelerator: string): string[] {
  const keys = accelerator
    .split("+")
    .map((part) => part.trim().replace(/^(CommandOr)?Control$/, "Ctrl"));
  const endsInPlusKey = accelerator.endsWith("++");
  return [...keys.filter(Boolean), ...(endsInPlusKey ? ["+"] : [])];
}
