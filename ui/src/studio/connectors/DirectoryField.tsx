import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { FieldGroup } from "../../components/FieldGroup";
import { TextInput } from "../../components/TextInput";
import { useAttempt } from "./useAttempt";

type Props = {
  label: string;
  value: string;
  onValue: (path: string) => void;
};

export function DirectoryField({ label, value, onValue }: Props) {
  const [error, setError] = useState("");
  const [, attempt] = useAttempt(setError);

  async function browse() {
    const folder = await api.pickDirectory();
    if (folder) onValue(folder);
  }

  return (
    <FieldGroup label={label}>
      <div class="row">
        <TextInput mono aria-label={label} value={value} onValue={onValue} />
        <Button onClick={() => attempt(browse)}>Browse…</Button>
      </div>
      <ErrorLine>{error && `Could not open the folder picker: ${error}`}</ErrorLine>
    </FieldGroup>
  );
}
