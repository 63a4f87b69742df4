import { useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { IconButton } from "../../components/IconButton";
import { InlineConfirm } from "../../components/InlineConfirm";
import { serverUrl } from "../../lib/format";
import { Snippet } from "./Snippet";
import { SourceTools } from "./SourceTools";
import type { SourceBodyProps } from "./sourceProps";

export function SourceBody(props: SourceBodyProps) {
  const { source, port, unserved, operations, children, ...sample } = props;
  const { id, label, token } = source;
  const [tokenShown, setTokenShown] = useState(false);
  const endpoint = serverUrl(port, `/ingest/${id}`);
  const showOrHide = tokenShown ? "Hide" : "Show";

  const copyButton = (what: string, text: string, toast: string) => (
    <IconButton
      tiny
      icon="copy"
      title={`Copy ${what}`}
      label={`Copy ${what} for ${label}`}
      onClick={() => operations.copyText(text, toast)}
    />
  );

  return (
    <div class="source-body fold-body stack">
      <div class="source-connectors stack">{children}</div>

      <div class="kv field">
        <span class="field-label">Endpoint</span>
        <div class="kv-value row">
          <span class="mono truncate grow" title={endpoint}>
            {endpoint}
          </span>
          {copyButton("endpoint", endpoint, "Endpoint copied")}
        </div>
        <ErrorLine>{unserved}</ErrorLine>
      </div>

      <div class="kv field">
        <span class="field-label">Token</span>
        <div class="kv-value row">
          <span class="mono truncate grow">
            {token ? (tokenShown ? token : "••••••••") : "(open — no token)"}
          </span>
          {token && (
            <>
              <Button
                small
                variant="ghost"
                aria-label={`${showOrHide} token for ${label}`}
                onClick={() => setTokenShown(!tokenShown)}
              >
                {showOrHide}
              </Button>
              {copyButton("token", token, "Token copied")}
            </>
          )}
        </div>
      </div>

      <SourceTools source={source} operations={operations} />
      <Snippet
        source={source}
        endpoint={endpoint}
        tokenShown={tokenShown}
        {...sample}
        onCopy={operations.copyText}
      />

      <div class="source-danger fold-foot row">
        <InlineConfirm
          question="Delete this source?"
          confirmLabel="Yes, delete"
          onConfirm={() => operations.deleteSource(id)}
        >
          {(ask) => (
            <Button small variant="ghost" icon="trash" onClick={ask}>
              Delete source
            </Button>
          )}
        </InlineConfirm>
      </div>
    </div>
  );
}
