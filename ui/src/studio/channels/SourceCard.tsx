import { useState } from "preact/hooks";
import { ChannelChip } from "../../components/ChannelChip";
import { IconButton } from "../../components/IconButton";
import { Switch } from "../../components/Switch";
import { classes } from "../../lib/classes";
import { CHANNELS, labelOf } from "../../lib/vocabulary";
import { firstFormat } from "./Snippet";
import { SourceBody } from "./SourceBody";
import type { SampleFormat } from "./samples";
import type { SourceProps } from "./sourceProps";

export function SourceCard(props: SourceProps) {
  const { id, label, channel, enabled, defaultPriority } = props.source;
  const [open, setOpen] = useState(false);
  const [format, setFormat] = useState<SampleFormat>(firstFormat);
  const toggle = () => setOpen(!open);
  const toggleLabel = open ? "Collapse" : "Configure";

  return (
    <div class={classes("source-card fold-card", !enabled && "disabled", open && "open")}>
      <div class="source-head fold-head row">
        <ChannelChip channel={channel} />
        <button
          type="button"
          class="source-name fold-title grow"
          aria-expanded={open}
          onClick={toggle}
        >
          <strong dir="auto">{label}</strong>
          <span class="hint">
            {labelOf(CHANNELS, channel)} · default {defaultPriority}
          </span>
        </button>
        <Switch
          checked={enabled}
          title={enabled ? "Source enabled" : "Source disabled"}
          label={`${enabled ? "Disable" : "Enable"} source ${label}`}
          onChange={(checked) => props.operations.saveSource({ id, enabled: checked })}
        />
        <IconButton
          tiny
          icon={open ? "chevronDown" : "chevronRight"}
          title={toggleLabel}
          label={`${toggleLabel} ${label}`}
          onClick={toggle}
        />
      </div>
      {open && <SourceBody {...props} format={format} onFormat={setFormat} />}
    </div>
  );
}
