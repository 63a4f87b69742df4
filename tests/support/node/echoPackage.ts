import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";

const ZIP_PROGRAM = `
import io, json, sys, zipfile
archive = io.BytesIO()
with zipfile.ZipFile(archive, "w") as package:
    for name, text in json.load(sys.stdin).items():
        package.writestr(zipfile.ZipInfo(name), text)
sys.stdout.buffer.write(archive.getvalue())
`;

/** Delivers its configuration as one task; with "Keep running" on, it then waits to be stopped. */
const ECHO_PROGRAM = `
import json, os, signal
config = json.loads(os.environ["ORVI_CONFIG"])
print(json.dumps({"title": "Echo", "body": json.dumps(config)}), flush=True)
if config.get("stay"):
    signal.pause()
`;

const ECHO_MANIFEST = {
  schema: 1,
  id: "echo",
  name: "Echo",
  version: "1.0.0",
  description: "Sends its own configuration to the board.",
  runtime: "python",
  entry: "main.py",
  targetSourceId: "inbox",
  schedule: { seconds: 0 },
  permissions: { network: ["api.example.com"] },
  variables: [{ path: "order.id" }],
  suggestedRules: [null, "text", { name: { not: "a text" } }, { name: "Flag echoes" }],
  config: [
    { key: "greeting", label: "Greeting", type: "string", default: "Hello" },
    { key: "tags", label: "Tags", type: "string-list" },
    { key: "limit", label: "Limit", type: "number" },
    { key: "mode", label: "Mode", type: "enum", options: ["fast", "thorough"] },
    { key: "key", label: "API key", type: "secret" },
    { key: "folder", label: "Folder", type: "directory" },
    { key: "stay", label: "Keep running", type: "boolean" },
  ],
};

/** A package with a field of every type, whose manifest differs by `members`. */
export function echoPackage(members: object = {}) {
  const files = {
    "module.json": JSON.stringify({ ...ECHO_MANIFEST, ...members }),
    "main.py": ECHO_PROGRAM,
  };
  const buffer = execFileSync("python3", ["-c", ZIP_PROGRAM], { input: JSON.stringify(files) });
  return {
    bytes: [...buffer],
    sha256: createHash("sha256").update(buffer).digest("hex"),
    file: { name: "echo.omod", mimeType: "application/zip", buffer },
  };
}
