import { Icon, type IconName } from "../components/Icon";

const TYPE_ICONS = new Map<string, IconName>([
  ["done", "check"],
  ["snooze", "clock"],
  ["copy", "copy"],
  ["open_url", "external"],
  ["open_path", "folder"],
  ["request", "send"],
  ["emit", "bolt"],
]);

export function ButtonTypeIcon({ type }: { type: string }) {
  const name = TYPE_ICONS.get(type);
  return name ? <Icon name={name} size={13} stroke={type === "done" ? 2.2 : undefined} /> : null;
}
