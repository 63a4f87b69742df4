import "./Chip.css";
import { Icon, type IconName } from "./Icon";

const CHANNEL_ICONS = new Map<string, IconName>([
  ["call", "phone"],
  ["email", "mail"],
  ["whatsapp", "chat"],
  ["chat", "users"],
  ["agent", "cpu"],
  ["manual", "plus"],
]);

function ChannelIcon({ channel }: { channel: string }) {
  return <Icon name={CHANNEL_ICONS.get(channel) ?? "bolt"} size={16} />;
}

/** A channel's icon on a tile of its colour. An unknown channel looks like "other". */
export function ChannelChip({ channel, title }: { channel: string; title?: string }) {
  return (
    <span class={`chip ch-${CHANNEL_ICONS.has(channel) ? channel : "other"}`} title={title}>
      <ChannelIcon channel={channel} />
    </span>
  );
}
