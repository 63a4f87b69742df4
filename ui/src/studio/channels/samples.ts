// Commands that post a task to a source. Ids and tokens can come from a backup that someone else
// made, and the user pastes the command into a shell: nothing in them may leave its quotes.

export type SampleFormat = "curl" | "powershell";

const BODY = '{"title":"New item","body":"...","priority":"high","dueInMinutes":15}';

/** A pasted control character is a key press to the terminal, whatever quotes surround it. */
function printable(text: string): string {
  return text.replace(/\p{Cc}/gu, "\uFFFD");
}

function quoteForSh(text: string): string {
  const escaped = printable(text).replace(/["$\\`]/g, "\\$&");
  // An interactive shell expands "!" from its history, and only single quotes prevent that.
  return `"${escaped.replaceAll("!", `"'!'"`)}"`;
}

/** PowerShell ends a string at a typographic quote too. */
function quoteForPowerShell(text: string): string {
  return `"${printable(text).replace(/["“”„$`]/g, "`$&")}"`;
}

function curlSample(endpoint: string, token: string): string[] {
  // curl itself takes brackets and braces for a range of addresses.
  const url = endpoint.replace(/[[\]{}]/g, "\\$&");
  return [
    `curl -X POST ${quoteForSh(url)}`,
    '-H "Content-Type: application/json"',
    token && `-H ${quoteForSh(`x-orvi-token: ${token}`)}`,
    `-d '${BODY}'`,
  ];
}

function powerShellSample(endpoint: string, token: string): string[] {
  return [
    `Invoke-RestMethod -Method Post -Uri ${quoteForPowerShell(endpoint)}`,
    '-ContentType "application/json"',
    token && `-Headers @{ "x-orvi-token" = ${quoteForPowerShell(token)} }`,
    `-Body '${BODY}'`,
  ];
}

/** With an empty token the command has no token header. */
export function sampleCommand(format: SampleFormat, endpoint: string, token: string): string {
  return format === "curl"
    ? curlSample(endpoint, token).filter(Boolean).join(" \\\n")
    : powerShellSample(endpoint, token).filter(Boolean).join(" ");
}
