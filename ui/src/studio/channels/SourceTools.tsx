import { Button } from "../../components/Button";
import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { useBusy } from "../../hooks/useBusy";
import { PRIORITY_CHOICES } from "../../lib/vocabulary";
import type { SourceProps } from "./sourceProps";

export function SourceTools({ source, operations }: Pick<SourceProps, "source" | "operations">) {
  const { id, enabled } = source;
  const [sending, send] = useBusy();

  return (
    <div class="source-tools row wrap">
      <Button
        variant="primary"
        icon="send"
        title={enabled ? "Send a test webhook through the rule engine" : "Enable the source first"}
        disabled={!enabled || sending}
        onClick={() => send(() => operations.testSource(id))}
      >
        {sending ? "Sending…" : "Send test task"}
      </Button>
      <Field label="Default">
        <Select
          choices={PRIORITY_CHOICES}
          value={source.defaultPriority}
          onValue={(defaultPriority) => operations.saveSource({ id, defaultPriority })}
        />
      </Field>
    </div>
  );
}
