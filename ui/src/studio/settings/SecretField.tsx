import { useId, useState } from "preact/hooks";
import { IconButton } from "../../components/IconButton";
import "../../components/Field.css";
import { TextInput } from "../../components/TextInput";
import { UnopenedNote } from "../../components/UnopenedNote";
import { classes } from "../../lib/classes";

type Props = {
  label: string;
  /** What the buttons call the secret: "Show key", "Clear token". */
  noun: string;
  placeholder: string;
  clearable?: boolean;
  /** The saved secret did not open here, and stays saved until another is typed. */
  unopened?: boolean;
  value: string;
  onValue: (value: string) => void;
};

/** A password input that can be shown and cleared. */
export function SecretField(props: Props) {
  const { label, noun, placeholder, clearable = true, unopened, value, onValue } = props;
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
      {unopened && !value.trim() && <UnopenedNote what={noun} />}
    </div>
  );
}
