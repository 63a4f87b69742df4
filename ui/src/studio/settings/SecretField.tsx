import type { ComponentProps } from "preact";
import { useId, useState } from "preact/hooks";
import { IconButton } from "../../components/IconButton";
import "../../components/Field.css";
import { TextInput } from "../../components/TextInput";
import { UnopenedNote } from "../../components/UnopenedNote";
import { classes } from "../../lib/classes";
import type { SavedSecret } from "../../lib/unopened";

type Props = {
  label: string;
  /** What the buttons call the secret: "Show key", "Clear token". */
  noun: string;
  placeholder: string;
  clearable?: boolean;
  /** What is known of the saved secret, which may not have opened here. */
  saved: SavedSecret;
  value: string;
  onValue: (value: string) => void;
  /** Asks for a saved secret that did not open to be removed, by the next save or at once. */
  onLetGo: () => void;
} & Pick<ComponentProps<typeof UnopenedNote>, "saveVerb" | "removing">;

/** A password input that can be shown and cleared. */
export function SecretField(props: Props) {
  const { label, noun, placeholder, clearable = true, saved, value, onValue, onLetGo } = props;
  const { saveVerb, removing } = props;
  const id = useId();
  const [shown, setShown] = useState(false);

  function clear() {
    onValue("");
    setShown(false);
  }

  return (
    <div class="field">
      <label class="field-label" for={id}>
        {label}
      </label>
      <div class="secret-input">
        <TextInput
          id={id}
          mono
          type={shown ? "text" : "password"}
          placeholder={placeholder}
          value={value}
          onValue={onValue}
        />
        <IconButton
          tiny
          icon="eye"
          class={classes("key-toggle", shown && "active")}
          title={`${shown ? "Hide" : "Show"} ${noun}`}
          onClick={() => setShown(!shown)}
        />
        {clearable && value && (
          <IconButton tiny icon="x" class="key-clear" title={`Clear ${noun}`} onClick={clear} />
        )}
      </div>
      <UnopenedNote
        what={noun}
        saved={saved}
        typed={value}
        onLetGo={onLetGo}
        saveVerb={saveVerb}
        removing={removing}
        field={id}
      />
    </div>
  );
}
