import { DEFAULT_SETTINGS } from "../../../lib/vocabulary";

export type Provider = {
  label: string;
  baseUrl: string;
  /** The recommended models; the first is chosen with the provider. */
  models: readonly [string, ...string[]];
};

export const OPENROUTER_URL = "https://openrouter.ai/api/v1";

export const PROVIDERS: readonly Provider[] = [
  {
    label: "OpenAI",
    baseUrl: DEFAULT_SETTINGS.aiBaseUrl,
    models: ["gpt-4o-mini", "gpt-4o", "gpt-4-turbo", "gpt-3.5-turbo"],
  },
  {
    label: "OpenRouter",
    baseUrl: OPENROUTER_URL,
    models: [
      "openai/gpt-4o-mini",
      "openai/gpt-4o",
      "anthropic/claude-3.5-sonnet",
      "meta-llama/llama-3.1-405b-instruct",
      "deepseek/deepseek-chat",
    ],
  },
  {
    label: "Ollama (local)",
    baseUrl: "http://127.0.0.1:11434/v1",
    models: ["llama3.1", "llama3.2", "mistral", "codellama"],
  },
];

export const GENERIC_MODELS: Provider["models"] = [
  "gpt-4o-mini",
  "gpt-4o",
  "claude-3.5-sonnet",
  "llama3.1",
];

export function providerOf(baseUrl: string): Provider | undefined {
  return PROVIDERS.find((provider) => provider.baseUrl === baseUrl);
}

export function isLocalUrl(baseUrl: string): boolean {
  return ["127.0.0.1", "localhost", "[::1]"].some((host) => baseUrl.includes(host));
}
