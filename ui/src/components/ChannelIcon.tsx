import { Icon, type IconName } from "./Icon";

export const CHANNEL_ICONS = new Map<string, IconName>([
  ["call", "phone"],
  ["email", "mail"],
  ["whatsapp", "chat"],
  ["chat", "users"],
  ["agent", "cpu"],
  ["manual", "plus"],
]);

export function ChannelIcon({ channel }: { channel: string }) {
  return <Icon name={CHANNEL_ICONS.get(channel) ?? "bolt"} size={16} />;
}
