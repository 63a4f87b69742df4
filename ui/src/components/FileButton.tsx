import { useRef } from "preact/hooks";
import { Button, type ButtonProps } from "./Button";

type Props = ButtonProps & {
  /** Give media types beside the extensions: the real window's chooser filters by type only. */
  accept: string;
  onFile: (file: File) => void;
};

/** A button that opens the file chooser. The same file can be chosen twice in a row. */
export function FileButton({ accept, onFile, ...button }: Props) {
  const chooser = useRef<HTMLInputElement>(null);
  return (
    <>
      <Button {...button} onClick={() => chooser.current?.click()} />
      <input
        ref={chooser}
        type="file"
        accept={accept}
        hidden
        onChange={({ currentTarget }) => {
          const file = currentTarget.files?.[0];
          currentTarget.value = "";
          if (file) onFile(file);
        }}
      />
    </>
  );
}
