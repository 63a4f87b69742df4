import { CHANNEL_ICONS, ChannelIcon } from "./ChannelIcon";
import "./Chip.css";

/** A channel's icon on a tile of its colour. An unknown channel looks like "other". */
export function ChannelChip({ channel, title }: { channel: string; title?: string }) {
  return (
    <span class={`chip ch-${CHANNEL_ICONS.has(channel) ? channel : "other"}`} title={title}>
      <ChannelIcon channel={channel} />
    </span>
  );
}
