import { useState } from "preact/hooks";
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

type Props = {
  source: Source;
  endpoint: string;
  tokenShown: boolean;
  onCopy: Operations["copyText"];
};

/** A command that posts a task. The copy holds the token even while the screen hides it. */
export function Snippet({ source: { label, token }, endpoint, tokenShown, onCopy }: Props) {
  const [format, setFormat] = useState<SampleFormat>(
    navigator.userAgent.includes("Windows") ? "powershell" : "curl",
  );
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
          onValue={setFormat}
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
