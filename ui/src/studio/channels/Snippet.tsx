import { IconButton } from "../../components/IconButton";
import { Segmented } from "../../components/Segmented";
import type { Choice } from "../../lib/vocabulary";
import type { Source } from "../../model";
import type { Operations } from "../../state/operations";
import { type SampleFormat, sampleCommand } from "./samples";

const FORMATS: Choice<SampleFormat>[] = [
  { value: "curl", label: "cURL" },
  { value: "powershell", label: "PowerShell" },
];

/** The format that a new card shows first. */
export const firstFormat = (): SampleFormat =>
  navigator.userAgent.includes("Windows") ? "powershell" : "curl";

type Props = {
  source: Source;
  endpoint: string;
  tokenShown: boolean;
  format: SampleFormat;
  onFormat: (format: SampleFormat) => void;
  onCopy: Operations["copyText"];
};

/** A command that posts a task. The copy holds the token even while the screen hides it. */
export function Snippet({ source, endpoint, tokenShown, format, onFormat, onCopy }: Props) {
  const { label, token } = source;
  const includingToken = token && " including token";
  const shownToken = token && (tokenShown ? token : "YOUR_SOURCE_TOKEN");

  const copy = () =>
    onCopy(sampleCommand(format, endpoint, token), `${format} copied${token && " with token"}`);

  return (
    <div class="snippet field">
      <div class="snippet-head row">
        <span class="field-label grow">Send a task via HTTP</span>
        <Segmented
          small
          label="HTTP sample format"
          choices={FORMATS}
          value={format}
          onValue={onFormat}
        />
        <IconButton
          tiny
          icon="copy"
          title={`Copy ${format}${includingToken}`}
          label={`Copy ${format} sample${includingToken} for ${label}`}
          onClick={copy}
        />
      </div>
      <pre class="selectable">{sampleCommand(format, endpoint, shownToken)}</pre>
    </div>
  );
}
