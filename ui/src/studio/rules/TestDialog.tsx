import { Button } from "../../components/Button";
import { Dialog } from "../../components/Dialog";
import { Field } from "../../components/Field";
import { IconButton } from "../../components/IconButton";
import { TextArea } from "../../components/TextArea";
import { TestResult } from "./TestResult";
import type { DryRun } from "./useDryRun";

type Props = {
  name: string;
  unsaved: boolean;
  dryRun: DryRun;
  onClose: () => void;
};

export function TestDialog({ name, unsaved, dryRun, onClose }: Props) {
  const { running, result } = dryRun;
  return (
    <Dialog backdropClass="test-dialog open" aria-label="Test rule" onClose={onClose}>
      <div class="test-head row">
        <h2 class="dialog-title grow">Test rule · {name}</h2>
        <IconButton tiny icon="x" title="Close" label="Close test dialog" onClick={onClose} />
      </div>
      <p class="hint">
        Tests {unsaved ? "your unsaved draft" : "this rule"} without saving or executing actions.
        The event and source are simulated from the rule.
      </p>
      <Field label="Sample payload (JSON)">
        <TextArea
          mono
          rows={6}
          placeholder='{"title": "Invoice overdue", "vip": true}'
          value={dryRun.payload}
          onValue={dryRun.editPayload}
        />
      </Field>
      <div class="dialog-actions">
        <Button variant="ghost" disabled={running} onClick={onClose}>
          Cancel
        </Button>
        <Button variant="primary" disabled={running} onClick={dryRun.run}>
          {running ? "Testing…" : "Run test"}
        </Button>
      </div>
      {result && <TestResult result={result} />}
    </Dialog>
  );
}
